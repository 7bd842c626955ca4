#include "Registry.h"

#include "TextWin32.h"

#include <algorithm>

#include <windows.h>

namespace platform {

namespace {

std::string_view withoutOuterSeparators(std::string_view key)
{
    while (!key.empty() && (key.front() == '\\' || key.front() == '/'))
        key.remove_prefix(1);
    while (!key.empty() && (key.back() == '\\' || key.back() == '/'))
        key.remove_suffix(1);
    return key;
}

} // namespace

std::optional<RegistryString> readRegistryString(RegistryHive hive, std::string_view key,
                                                 std::string_view valueName)
{
    const HKEY root = hive == RegistryHive::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
    const std::wstring wideKey = toWideText(withoutOuterSeparators(key));
    const std::wstring wideValue = toWideText(valueName);
    // %NAME% references stay as stored: the caller expands them against the session it means.
    const DWORD flags = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
    std::wstring data;
    DWORD type = REG_NONE;
    DWORD bytes = 0;
    LSTATUS status = ERROR_MORE_DATA;
    // A value may grow between asking its size and reading it.
    for (int attempt = 0; attempt < 4 && status == ERROR_MORE_DATA; ++attempt) {
        bytes = 0;
        status = ::RegGetValueW(root, wideKey.c_str(), wideValue.c_str(), flags, &type, nullptr, &bytes);
        if (status != ERROR_SUCCESS)
            return std::nullopt;
        data.assign(bytes / sizeof(wchar_t) + 1, L'\0');
        bytes = static_cast<DWORD>(data.size() * sizeof(wchar_t));
        status = ::RegGetValueW(root, wideKey.c_str(), wideValue.c_str(), flags, &type, data.data(), &bytes);
    }
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    // A string ends at its first NUL, as Windows' readers take it: padding after it is not text.
    data.resize(std::min(data.size(), data.find(L'\0')));
    std::optional<std::string> text = fromWideText1252(data);
    if (!text)
        return std::nullopt;
    return RegistryString{std::move(*text), type == REG_EXPAND_SZ};
}

std::string readCurrentUserValue(std::string_view key, std::string_view valueName)
{
    std::optional<RegistryString> value = readRegistryString(RegistryHive::CurrentUser, key, valueName);
    return value ? std::move(value->text) : std::string();
}

} // namespace platform
