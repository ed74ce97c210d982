/*
 * Prints a landscape list of the materials attached to surgery bookings, for a range of dates and
 * of insurers. The constructor sets up the query, a calculated supplier name and the columns once;
 * Prepara then binds the ranges, opens the query and writes the period in the heading, and Mostra
 * prints or previews. Prepara has to come before Mostra, and the dataset stays open afterwards
 * until the next Prepara closes it.
 */
#include "inpatient/surgery/xListaOpmeAutorizados.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"
#include "registry/profissionais/xCabecalhoImpressos.h"

// Looks up one supplier per call. A null code, which the list's left join produces for bookings
// without materials, returns an empty name without running a query, as does a missing Almoxa
// connection.
QString NomeFornecedorOpme(const QVariant& fornecedor)
{
    if (fornecedor.isNull() || !Dados || !Dados->conexoes().Almoxa)
        return {};
    return db::scalar(*Dados->conexoes().Almoxa,
                      QStringLiteral("SELECT NOME FROM CADASTRO WHERE FORNECEDOR = :FORNECEDOR"),
                      {{QStringLiteral("FORNECEDOR"), fornecedor}}, Dados->conexoes().TransAlmoxa)
        .toString()
        .trimmed();
}

TListaOpmeAutorizados::TListaOpmeAutorizados()
{
    using report::px;
    marcaciropme = std::make_unique<db::DataSet>(Dados ? Dados->conexoes().Fatura : nullptr,
                                                 Dados ? Dados->conexoes().TransFatura : nullptr);
    // The left joins keep bookings that have no material or no matching insurer, with those
    // columns null. DISTINCT merges rows that are equal in every selected column, so two material
    // entries with the same code, description, quantity, value, type and supplier in one booking
    // print once.
    marcaciropme->sql().setLines({
        QStringLiteral("SELECT DISTINCT MARCACIRURGIA.CONVENIO, MARCACIRURGIA.PACIENTE, MARCACIROPME.MARCACAO, "
                       "MARCACIROPME.TIPO, MARCACIROPME.FORNECEDOR, MARCACIRURGIA.CODIGOCPS, CONVENIO.A_NOME, "
                       "MARCACIRURGIA.DATA, MARCACIROPME.CODIGOMM, MARCACIROPME.DESCRICAO, MARCACIROPME.QTDE, "
                       "MARCACIROPME.VALOR FROM MARCACIRURGIA"),
        QStringLiteral("LEFT JOIN MARCACIROPME ON (MARCACIROPME.MARCACAO = MARCACIRURGIA.NUMERO)"),
        QStringLiteral("LEFT JOIN CONVENIO ON (CONVENIO.CONVENIO = MARCACIRURGIA.CONVENIO)"),
        QStringLiteral("WHERE CAST(MARCACIRURGIA.DATA AS DATE) >= :DATA1 AND CAST(MARCACIRURGIA.DATA AS DATE) <= :DATA2"),
        QStringLiteral("AND MARCACIRURGIA.CONVENIO >= :CONVENIO1 AND MARCACIRURGIA.CONVENIO <= :CONVENIO2 "
                       "AND MARCACIRURGIA.FEITO <> '8'"),
    });
    // The name is a calculated field because suppliers are read through the Almoxa connection
    // while this query runs on Fatura. Each calculation runs its own lookup, so a long list costs
    // many small queries.
    marcaciropme->addField(QStringLiteral("NomeFornecedor"), db::FieldType::String, 56, db::FieldKind::Calculated);
    marcaciropme->onCalcFields = [](db::DataSet& d) {
        d.field(QStringLiteral("NomeFornecedor")).setValue(NomeFornecedorOpme(d.field(QStringLiteral("FORNECEDOR")).value()));
    };

    Relatorio.title = QStringLiteral("LISTA DE OPME DA MARCAÇÃO DE CIRURGIAS");
    Relatorio.page.setPaper(report::Paper::A4);
    Relatorio.page.orientation = report::Orientation::Landscape;
    // The report walks this dataset and prints the Detail band for each row.
    Relatorio.setDataSet(marcaciropme.get());
    report::Band* cabecalho = CabecalhoImpressoProfissional(Relatorio, QStringLiteral("LISTA DE OPME DA MARCAÇÃO DE CIRURGIAS"));
    qreal y = cabecalho->height;
    // Makes room for two rows of 18 px below the company block: the period first, then the column
    // titles.
    cabecalho->height += px(36);
    cabecalho->addLabel(QRectF(0, y, px(70), px(16)), QStringLiteral("Data inicial"));
    w_DataInicial = cabecalho->addLabel(QRectF(px(72), y, px(80), px(16)), {});
    w_DataInicial->name = QStringLiteral("w_DataInicial");
    cabecalho->addLabel(QRectF(px(160), y, px(70), px(16)), QStringLiteral("Data Final"));
    w_DataFinal = cabecalho->addLabel(QRectF(px(232), y, px(80), px(16)), {});
    w_DataFinal->name = QStringLiteral("w_DataFinal");
    y += px(18);
    // One table drives both the title and the data of a column, so they stay aligned. Each x is
    // the previous x plus its width plus a gap of 2: 52 + 190 + 2 puts "Valor" at 244. Widening a
    // column means shifting all those after it. The masks go to DataText and write the month as
    // mm, unlike the QDate formats below, where mm would mean minutes.
    const struct {
        const char* titulo;
        const char* campo;
        qreal x, w;
        const char* mascara;
    } colunas[] = {{"Código", "CODIGOMM", 0, 50, ""},          {"Descrição Mat/Med", "DESCRICAO", 52, 190, ""},
                   {"Valor", "VALOR", 244, 70, "#,##0.00"},    {"Qtde", "QTDE", 316, 36, ""},
                   {"Convênio", "A_NOME", 354, 110, ""},       {"Fornecedor", "NomeFornecedor", 466, 130, ""},
                   {"Data", "DATA", 598, 50, "dd/mm/yy"},      {"Paciente", "PACIENTE", 650, 150, ""},
                   {"CPS", "CODIGOCPS", 802, 50, ""},          {"Tipo", "TIPO", 854, 30, ""}};
    report::Band* detalhe = Relatorio.addBand(report::BandType::Detail, px(16));
    for (const auto& c : colunas) {
        cabecalho->addLabel(QRectF(px(c.x), y, px(c.w), px(16)), QString::fromUtf8(c.titulo))->font =
            report::font(QStringLiteral("Arial"), 8, report::Bold);
        detalhe->add<report::DataText>(QRectF(px(c.x), 0, px(c.w), px(14)), marcaciropme.get(),
                                       QString::fromLatin1(c.campo), QString::fromLatin1(c.mascara));
    }
    RodapeImpressoProfissional(Relatorio, QStringLiteral("xListaOpmeAutorizados"));
}

TListaOpmeAutorizados::~TListaOpmeAutorizados() = default;

// Both ends of both ranges are inclusive, so equal codes select a single insurer and equal dates a
// single day. The query is closed first so that it runs again with the new values.
void TListaOpmeAutorizados::Prepara(const QDate& data1, const QDate& data2, int convenio1, int convenio2)
{
    db::DataSet& q = *marcaciropme;
    q.close();
    q.param(QStringLiteral("DATA1")).setValue(data1);
    q.param(QStringLiteral("DATA2")).setValue(data2);
    q.param(QStringLiteral("CONVENIO1")).setValue(convenio1);
    q.param(QStringLiteral("CONVENIO2")).setValue(convenio2);
    q.open();
    // The captions live in the reused layout, so they are rewritten here each time; otherwise the
    // heading would show the previous period.
    w_DataInicial->caption = data1.toString(QStringLiteral("dd/MM/yyyy"));
    w_DataFinal->caption = data2.toString(QStringLiteral("dd/MM/yyyy"));
}

// Unlike the request form, this leaves the dataset open, so the same selection can be output again
// without another Prepara.
void TListaOpmeAutorizados::Mostra(bool direto)
{
    if (direto)
        Relatorio.print();
    else
        Relatorio.preview();
}
