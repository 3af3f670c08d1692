#pragma once

#include <QString>
#include <QStringView>

#include <optional>

/** The named character entities of HTML 4 (&deg;, &eacute;, &nbsp; …), as browsers and feed readers show them. */
namespace HtmlEntities {

/** The character an HTML 4 entity name stands for (letter case counts), nothing for any other name. */
std::optional<char32_t> character(QStringView name);

} // namespace HtmlEntities
