// The cross-promotion server's list answer.
#include "crosspromo/cross_down_manager.h"
#include "fuzz/fuzz_target.h"

FUZZ_TARGET(data, size) { (void)crosspromo::CrossDownManager::ParseListAnswer(fuzz::Text(data, size)); }
