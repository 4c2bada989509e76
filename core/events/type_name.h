#pragma once
// Readable names of argument types, for the event bus's error messages.

#include <string>
#include <typeinfo>

namespace core {

// "int", "float", "bool", "string" for the common ones; the demangled C++ name otherwise.
std::string DemangledName(const std::type_info& type);

template <class T>
std::string TypeName() {
  if constexpr (std::is_same_v<T, int>)
    return "int";
  else if constexpr (std::is_same_v<T, float>)
    return "float";
  else if constexpr (std::is_same_v<T, double>)
    return "double";
  else if constexpr (std::is_same_v<T, bool>)
    return "bool";
  else if constexpr (std::is_same_v<T, std::string>)
    return "string";
  else
    return DemangledName(typeid(T));
}

}  // namespace core
