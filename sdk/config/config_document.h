#pragma once
// Making and reading packaged configuration documents (the tool in tools/sdk_config): the
// encrypted container of ConfigManager, checked both ways so that a document that would not
// load in the game is never packaged.

#include <string>
#include <string_view>

#include "engine/platform/result.h"

namespace Quarto {

// The packaged form of a plain JSON document: it must be a JSON object starting with "{".
engine::platform::Result<std::string> EncryptDocument(std::string_view plainJson, std::string_view key);
// The plain JSON of a packaged document, either form; an error when it would not load.
engine::platform::Result<std::string> DecryptDocument(std::string_view packaged, std::string_view key);

}  // namespace Quarto
