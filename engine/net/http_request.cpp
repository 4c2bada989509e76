/*
 * Orders header names so that Content-Type and content-type are one key.
 */
#include "engine/net/http_request.h"

#include <strings.h>

namespace engine::net {

bool HeaderNameLess::operator()(const std::string& a, const std::string& b) const {
  return strcasecmp(a.c_str(), b.c_str()) < 0;
}

}  // namespace engine::net
