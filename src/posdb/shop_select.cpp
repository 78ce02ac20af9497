#include "posdb/shop_select.h"

namespace tillsetup {

std::string ShopSelect::list(bool starNamesTable) const {
    std::string text;
    for (const auto& column : columns) {
        text += (text.empty() ? "" : ",") + column.expression;
    }
    if (!everyColumnOf.empty()) {
        // Other columns may stand beside a star only when it names its table.
        const std::string star = text.empty() && !starNamesTable ? "*" : everyColumnOf + ".*";
        text += (text.empty() ? "" : ",") + star;
    }
    return text;
}

SqlLines ShopSelect::plain() const {
    SqlLines lines{"SELECT " + list(), "FROM " + from};
    if (!where.empty()) {
        lines.push_back("WHERE " + where);
    }
    if (!orderBy.empty()) {
        lines.push_back("ORDER BY " + orderBy);
    }
    return lines;
}

}  // namespace tillsetup
