#include "consultation/desk/xFaixaMesa.h"

#include <algorithm>

QSize TFaixaMesa::minimumSize() const
{
    QSize s = ui::FlowLayout::minimumSize();
    if (largura_ > 0)
        s.setHeight(std::max(s.height(), heightForWidth(largura_)));
    return s;
}

void TFaixaMesa::setGeometry(const QRect& rect)
{
    // Another count of rows changes the least height: the layouts around ask for it again.
    const bool outrasLinhas = largura_ > 0 && rect.width() != largura_ && heightForWidth(rect.width()) != heightForWidth(largura_);
    const bool primeira = largura_ == 0 && rect.width() > 0;
    largura_ = rect.width();
    ui::FlowLayout::setGeometry(rect);
    if (outrasLinhas || primeira)
        invalidate();
}
