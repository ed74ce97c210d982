/*
 * Prints address labels from MEDICOS, one detail band per row. The constructor fixes the layout
 * and a three-line query whose middle line is blank; Prepara then turns the typed texts into
 * numbers, puts the filter into that line, reopens the query and renders. The report reads its
 * rows through Query, so the dataset must stay alive and open while rendering. The same object can
 * be prepared again, since each call replaces the margin, the height and the filter.
 */
#include "registry/profissionais/xEtiquetaMedicos.h"

#include <QLocale>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/DataText.h"
#include "platform/report/Units.h"
#include "platform/ui/Dialogs.h"

TEtiquetaMedicos::TEtiquetaMedicos()
    : Query(std::make_unique<db::DataSet>(Dados->conexoes().Fatura, Dados->conexoes().TransFatura))
{
    using report::px;
    Query->setObjectName(QStringLiteral("Query"));
    // The empty second line, index 1, is the slot Prepara overwrites with the WHERE clause; adding
    // or moving lines here means changing that index too.
    Query->sql().setLines({QStringLiteral("SELECT A_NOME, ENDERECO, BAIRRO, CEP, CIDADE, UF FROM MEDICOS"), QString(),
                           QStringLiteral("ORDER BY A_NOME")});
    Relatorio.title = QStringLiteral("Etiquetas");
    Relatorio.page.setPaper(report::Paper::Letter);
    Relatorio.printIfEmpty = true;
    Relatorio.setDataSet(Query.get());
    DetailBand1 = Relatorio.addBand(report::BandType::Detail, 25);
    DetailBand1->name = QStringLiteral("DetailBand1");
    const qreal largura = Relatorio.page.contentWidth();
    DetailBand1->add<report::DataText>(QRectF(0, 0, largura, px(15)), Query.get(), QStringLiteral("A_NOME"))->name =
        QStringLiteral("A_NOME");
    DetailBand1->add<report::DataText>(QRectF(0, px(15), largura, px(15)), Query.get(), QStringLiteral("ENDERECO"))->name =
        QStringLiteral("ENDERECO");
    auto* linha3 = DetailBand1->add<report::DataText>(QRectF(0, px(30), largura, px(15)), Query.get(),
                                                       QStringLiteral("BAIRRO"));
    linha3->name = QStringLiteral("BAIRRO");
    // Runs for each label as it prints and replaces the bound BAIRRO text with the whole line,
    // read from the current row of Query. An eight-character CEP is punctuated, so 40010020
    // becomes 40.010-020; any other length is shown as stored. The separators stay even when a
    // field is empty.
    linha3->onPrint = [this](report::TextControl&, QString& texto) {
        const QString cep = Query->field(QStringLiteral("CEP")).asString();
        const QString cepMostrado = cep.size() == 8 ? cep.left(2) + QLatin1Char('.') + cep.mid(2, 3) + QLatin1Char('-') +
                                                          cep.mid(5)
                                                    : cep;
        texto = Query->field(QStringLiteral("BAIRRO")).asString() + QStringLiteral(" - ") +
                Query->field(QStringLiteral("CIDADE")).asString() + QStringLiteral(" - ") + cepMostrado +
                QStringLiteral(" - ") + Query->field(QStringLiteral("UF")).asString();
    };
}

TEtiquetaMedicos::~TEtiquetaMedicos()
{
    // Members are destroyed only after this body, so the report lets go of Query while the dataset
    // still exists.
    Relatorio.setDataSet(nullptr);
}

qreal TEtiquetaMedicos::MargemTopo() const
{
    return Relatorio.page.margins.top;
}

qreal TEtiquetaMedicos::AlturaEtiqueta() const
{
    return DetailBand1->height;
}

void TEtiquetaMedicos::Prepara(Quem quem, const QString& topo, const QString& altura, const QVariant& medico,
                               const QString& especialidade)
{
    // Every typed value is converted before the report or the query is changed, so a refused one
    // leaves the previous setup intact. The margin follows the Brazilian format: "12,5" gives
    // 12.5.
    bool ok = false;
    const double margem = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(topo.trimmed(), &ok);
    if (!ok)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(topo));
    const int alturaEtiqueta = altura.trimmed().toInt(&ok);
    if (!ok)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("'%1' não é um valor inteiro válido").arg(altura));
    QString linha;
    QVariantMap valores;
    switch (quem) {
    case Quem::Especialidade: {
        const int codigo = especialidade.trimmed().toInt(&ok);
        if (!ok)
            ui::Dialogs::refuse(ui::Error, QStringLiteral("'%1' não é um valor inteiro válido").arg(especialidade));
        // The cast is reached only for values made of digits; other text yields NULL and the row
        // is left out instead of raising a conversion error. Comparing as integers makes "07"
        // match 7.
        linha = QStringLiteral("WHERE CASE WHEN TRIM(ESPECIAL) SIMILAR TO '[0-9]+' THEN CAST(TRIM(ESPECIAL) AS INTEGER) "
                               "END = :ESPECIAL");
        valores.insert(QStringLiteral("ESPECIAL"), codigo);
        break;
    }
    case Quem::Medico:
        linha = QStringLiteral("WHERE A_MEDICOS = :A_MEDICOS");
        // A null code is bound as 0, so the filter remains in force instead of widening to every
        // professional.
        valores.insert(QStringLiteral("A_MEDICOS"), medico.isNull() ? QVariant(0) : medico);
        break;
    case Quem::Todos: break;
    }
    Relatorio.page.margins.top = margem;
    DetailBand1->height = alturaEtiqueta;
    Query->close();
    Query->sql().setLine(1, linha);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        Query->param(it.key()).setValue(it.value());
    Query->open();
    Relatorio.render();
}
