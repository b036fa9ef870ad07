#pragma once

#include "platform.h"

// Whether a POSIX locale name such as "zh_CN.UTF-8" names the UTF-8 charset.
bool locale_is_utf8(const char *locale_name);

// Whether it names GBK or a charset that pairs bytes as GBK does (GB2312,
// GB18030, EUC-CN, CP936): a terminal there joins a lead byte 0x81..0xFE
// with the byte after it.
bool locale_is_gbk(const char *locale_name);

// The language of a locale's messages, as gettext chooses its catalog:
// under the C or POSIX locale (or none) the program's own, Chinese; else
// the first of languages (LANGUAGE, a list joined by ':') that is English
// or Chinese, and without one the locale's own language.
Language messages_language(const char *languages, const char *locale_name);

// The locale that decides the messages: LC_ALL, then LC_MESSAGES, then LANG,
// the first one set and not empty; nullptr when none is.
const char *messages_locale_from_environment();

// The locale that decides the character type: LC_ALL, then LC_CTYPE, then
// LANG, the first one set and not empty; nullptr when none is.
const char *ctype_locale_from_environment();
