#include "platform/ui/ScrollBody.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ui {

QWidget* scrollBody(QWidget* form)
{
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* area = new QScrollArea(form);
    area->setObjectName(QStringLiteral("scrollBody"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    auto* page = new QWidget;
    area->setWidget(page);
    layout->addWidget(area);
    return page;
}

}  // namespace ui
