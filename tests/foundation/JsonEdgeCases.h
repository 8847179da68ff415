#pragma once

#include <QByteArray>
#include <QList>

// JSON texts where a hand-written reader is likeliest to part from Qt's: numbers at the limits,
// escapes, broken UTF-8, duplicate keys, nesting, trailing bytes. Kept apart from the test
// class because the meta-object compiler cannot read some of these literals.
namespace JsonEdgeCases {
inline QList<QByteArray> all()
{
    return {
        R"({})",
        R"( {"a":1} )",
        R"({"a":[]})",
        R"({"a":{}})",
        R"([1])",
        R"("text")",
        R"(1)",
        "",
        R"({"n":-0,"m":-0.0,"e":1e2,"E":1E-2,"f":0.5,"big":9223372036854775807,"bigger":9223372036854775808})",
        R"({"x":-9223372036854775809,"y":1e400,"z":-1e-400,"w":123456789012345678901234567890})",
        R"({"a":1.5e3,"b":1e18,"c":1e19,"d":-9223372036854775808.0,"e":4.0,"f":-1e-7,"g":2.5E+1})",
        R"({"n":01})",
        R"({"n":1.})",
        R"({"n":.5})",
        R"({"n":+1})",
        R"({"n":-})",
        R"({"n":1e})",
        R"({"n":0x10})",
        R"({"t":true,"f":false,"z":null})",
        R"({"t":tru})",
        R"({"t":True})",
        R"({"z":nul})",
        R"({"s":"a\"b\\c\/d\b\f\n\r\t"})",
        R"({"s":"\u00e9\u4e2d\ud83d\ude00"})",
        R"({"s":"\ud83d"})",
        R"({"s":"\ude00x"})",
        R"({"s":"\ud83d\u0041"})",
        R"({"s":"\a\x"})",
        R"({"s":"\u12"})",
        R"({"s":"\uZZZZ"})",
        "{\"s\":\"tab\there\"}",
        "{\"s\":\"nl\nhere\"}",
        "{\"s\":\"\xe4\xb8\xad\"}",
        "{\"s\":\"\xff\"}",
        "{\"s\":\"\xc0\xaf\"}",
        "\xef\xbb\xbf{\"bom\":1}",
        R"({"a":1,"a":2})",
        R"({"a":1,})",
        R"({"a":[1,]})",
        R"({"a":1}x)",
        R"({"a":1} {})",
        R"({"a" 1})",
        R"({a:1})",
        R"({'a':1})",
        R"({"a":1)",
        R"({"a":"x)",
        "{\"a\":1}\n\t\r ",
        QByteArray(100, '[') + QByteArray(100, ']'),
        "{\"a\":" + QByteArray(70, '[') + QByteArray(70, ']') + "}",
        "{\"a\":" + QByteArray(2000, '[') + QByteArray(2000, ']') + "}",
        QByteArray("{\"a\":1}\0", 8),
    };
}
}
