/*
 * Fills a combo box with colour swatches whose item data is the colour number, which cor reads
 * back and defineCor searches by.
 */
#include "data/consulta/pickers/xCaixaCor.h"

#include <QPixmap>

#include "data/xCoresEmpresa.h"

namespace {

QIcon amostra(qint32 numero)
{
    QPixmap p(16, 12);
    p.fill(CorDoNumero(numero));
    return QIcon(p);
}

}  // namespace

TCaixaCor::TCaixaCor(QWidget* parent) : QComboBox(parent)
{
    for (const CorPadrao& c : CoresPadrao())
        addItem(amostra(c.numero), QString::fromUtf8(c.legenda), c.numero);
    setCurrentIndex(0);
}

qint32 TCaixaCor::cor() const
{
    return currentIndex() < 0 ? 0 : currentData().toInt();
}

void TCaixaCor::defineCor(qint32 numero)
{
    int i = findData(numero);
    if (i < 0) {
        // The cast to quint32 gives negative numbers eight hex digits: -1 becomes $FFFFFFFF.
        addItem(amostra(numero), QStringLiteral("$%1").arg(quint32(numero), 8, 16, QLatin1Char('0')).toUpper(), numero);
        i = count() - 1;
    }
    setCurrentIndex(i);
}
