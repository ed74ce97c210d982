/*
 * Places labels on a band and reads dataset fields as printable text. marca is composed from
 * rotulo, and the three readers also give an empty text when the dataset is closed, so a caller
 * need not check that first.
 */
#include "printing/xImpressoInternacao.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"
#include "platform/richtext/PlainText.h"

namespace impresso_internacao {

using report::px;

// The box height follows the font: 8 points give 13.6 before px converts it.
report::Label* rotulo(report::Band* banda, qreal x, qreal y, qreal w, const QString& texto, qreal pontos, bool negrito)
{
    report::Label* l = banda->addLabel(QRectF(px(x), px(y), px(w), px(pontos * 1.7)), texto);
    l->font = report::font(QStringLiteral("Arial"), pontos, negrito ? report::Bold : report::Regular);
    return l;
}

// The pieces sit side by side, the cross at x + 8 and the closing bracket at x + 22, which is 8 +
// 14; changing one width means moving what follows.
report::Label* marca(report::Band* banda, qreal x, qreal y, const QString& legenda)
{
    rotulo(banda, x, y, 8, QStringLiteral("("));
    report::Label* m = rotulo(banda, x + 8, y, 14, QString(), 8, true);
    rotulo(banda, x + 22, y, 180, QStringLiteral(") ") + legenda);
    return m;
}

QString texto(db::DataSet& ds, const char* campo)
{
    const db::Field* f = ds.active() ? ds.findField(QString::fromLatin1(campo)) : nullptr;
    return f && !f->isNull() ? f->asString() : QString();
}

QString data(db::DataSet& ds, const char* campo)
{
    const db::Field* f = ds.active() ? ds.findField(QString::fromLatin1(campo)) : nullptr;
    return f && !f->isNull() ? f->asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString textoPuro(db::DataSet& ds, const char* campo)
{
    const db::Field* f = ds.active() ? ds.findField(QString::fromLatin1(campo)) : nullptr;
    if (!f || f->isNull())
        return {};
    const QVariant v = f->value();
    // Binary values keep their bytes untouched for the RTF reader; other values are encoded as
    // UTF-8 first.
    const QByteArray bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
    return richtext::plainTextOfRtf(bytes).trimmed();
}

}  // namespace impresso_internacao
