/*
 * Builds and prints a one-page admission sheet from two linked queries: the triage row of one
 * attendance and the patient it points to. The constructor lays out the labels and binds most of
 * them to columns; the risk colour, risk name and age have no column of their own and are filled
 * in by AntesDoDetalhe just before the detail band prints. The caller sets CPS and then calls
 * Visualiza, which previews the sheet when Prepara has found a triage and rendered it.
 */
#include "inpatient/scales/prints/xFicha_AdmissaPacAcol.h"

#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "printing/xCabecalhoInstituicao.h"
#include "inpatient/scales/xFrTriagemEnferm.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/report/Band.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "platform/report/SystemData.h"
#include "platform/report/Units.h"

TFicha_AdmissaPacAcol::TFicha_AdmissaPacAcol()
{
    using report::px;
    // With no Dados the two pointers are null and the queries are built without a connection, so
    // the layout can still be constructed.
    db::Database* banco = Dados ? Dados->conexoes().Fatura : nullptr;
    db::Transaction* transacao = Dados ? Dados->conexoes().TransFatura : nullptr;
    // The inner join means a triage without its CPS1 row yields nothing, which Prepara reports as
    // empty. The left join keeps the row of an attendance that has no plan and leaves the plan's
    // name null.
    CPSTRIAGEMREL = std::make_unique<db::DataSet>(banco, transacao);
    CPSTRIAGEMREL->setObjectName(QStringLiteral("CPSTRIAGEMREL"));
    // The plan's name comes with the attendance.
    CPSTRIAGEMREL->sql().setLines(
        {QStringLiteral("SELECT CPSTRIAGEM.*, CPS1.CODIGOPAC, CPS1.A_DATAFAT, cps1.a_hora, CONVENIO.A_NOME AS NOMECONVENIO "
                        "FROM CPSTRIAGEM"),
         QStringLiteral("INNER JOIN CPS1 ON CPS1.CODIGOCPS = CPSTRIAGEM.CODIGOCPS"),
         QStringLiteral("LEFT JOIN CONVENIO ON CONVENIO.CONVENIO = CPS1.CONVENIO"),
         QStringLiteral("WHERE CPSTRIAGEM.CODIGOCPS =:CODIGOCPS")});
    xCPSTRIAGEMREL = std::make_unique<db::DataSource>(CPSTRIAGEMREL.get());
    Paciente = std::make_unique<db::DataSet>(banco, transacao);
    Paciente->setObjectName(QStringLiteral("Paciente"));
    Paciente->sql().setLines({QStringLiteral("SELECT A_NOME, nasc FROM PACIENTE"),
                              QStringLiteral("WHERE CODIGOPAC = :CODIGOPAC")});
    // Paciente takes its CODIGOPAC parameter from the current triage row through this source, so
    // nothing here sets that parameter by hand.
    Paciente->setMasterSource(xCPSTRIAGEMREL.get());

    title = QStringLiteral("ADMISSÃO DE PACIENTE / ACOLHIMENTO");
    page.setPaper(report::Paper::A4);
    CabecalhoEscalas(*this, QStringLiteral("ADMISSÃO DE PACIENTE / ACOLHIMENTO"));

    report::Band* d = addBand(report::BandType::Detail, px(90));
    // Coordinates are given in layout units and go through px in one place; the text is UTF-8
    // because the captions carry accents.
    const auto rotulo = [d](qreal x, qreal y, qreal w, const char* texto) {
        d->addLabel(QRectF(px(x), px(y), px(w), px(14)), QString::fromUtf8(texto))->font =
            report::font(QStringLiteral("Arial"), 8, report::Bold);
    };
    // The control is named after its column and returned, so that a call can go on to set a mask
    // on it.
    const auto campo = [d](qreal x, qreal y, qreal w, db::DataSet* ds, const char* coluna) {
        auto* t = d->add<report::DataText>(QRectF(px(x), px(y), px(w), px(14)), ds, QString::fromLatin1(coluna));
        t->name = QString::fromLatin1(coluna);
        return t;
    };
    rotulo(0, 2, 70, "Código CPS:");
    campo(72, 2, 80, CPSTRIAGEMREL.get(), "CODIGOCPS");
    rotulo(170, 2, 120, "Classificação de Risco:");
    // The square and the name beside it are placed without a value; AntesDoDetalhe sets both for
    // the triage being printed.
    CorRisco = d->add<report::Shape>(QRectF(px(292), px(3), px(12), px(12)));
    CorRisco->name = QStringLiteral("CorRisco");
    NomeRisco = d->addLabel(QRectF(px(308), px(2), px(120), px(14)), QString());
    NomeRisco->name = QStringLiteral("NomeRisco");
    rotulo(0, 20, 70, "Cód.Paciente");
    campo(72, 20, 80, CPSTRIAGEMREL.get(), "CODIGOPAC");
    rotulo(170, 20, 50, "Paciente");
    campo(222, 20, 300, Paciente.get(), "A_NOME");
    rotulo(0, 38, 70, "Convênio:");
    campo(72, 38, 300, CPSTRIAGEMREL.get(), "NOMECONVENIO");
    rotulo(0, 56, 70, "Data do Atend.");
    campo(72, 56, 80, CPSTRIAGEMREL.get(), "A_DATAFAT")->mask = QStringLiteral("dd/mm/yyyy");
    rotulo(170, 56, 30, "Hora");
    campo(202, 56, 60, CPSTRIAGEMREL.get(), "A_HORA")->mask = QStringLiteral("hh:nn");
    rotulo(0, 74, 70, "Nasc:");
    campo(72, 74, 80, Paciente.get(), "NASC")->mask = QStringLiteral("dd/mm/yyyy");
    rotulo(170, 74, 40, "Idade:");
    Idade = d->addLabel(QRectF(px(212), px(74), px(200), px(14)), QString());
    Idade->name = QStringLiteral("Idade");
    // The computed values are set here and not in Prepara because they depend on rows that have to
    // be open by the time the band prints.
    d->beforePrint = [this](report::Band&, bool&) { AntesDoDetalhe(); };

    report::Band* rodape = addBand(report::BandType::PageFooter, px(20));
    rodape->add<report::SystemData>(QRectF(0, px(2), px(110), px(14)), report::SystemKind::Time);
    rodape->add<report::SystemData>(QRectF(px(112), px(2), px(110), px(14)), report::SystemKind::Date);
    rodape->add<report::SystemData>(QRectF(px(224), px(2), px(80), px(14)), report::SystemKind::PageNumber);
    // The user's name is read once, at construction, and a report object that is kept does not
    // follow a later change of Vendedor. A missing, closed or empty Vendedor leaves the name blank
    // after its caption.
    const QString digitador = Dados && Dados->Vendedor && Dados->Vendedor->active() && !Dados->Vendedor->isEmpty()
                                  ? Dados->Vendedor->field(QStringLiteral("A_NOME")).asString()
                                  : QString();
    rodape->addLabel(QRectF(px(310), px(2), page.contentWidth() - px(310), px(14)),
                     QStringLiteral("Digitador: ") + digitador)
        ->name = QStringLiteral("Digitador");
}

// Defined here because the header merely forward-declares DataSet and DataSource, and unique_ptr
// needs the complete types to delete them. The members go in reverse order: Paciente, then the
// source it follows, then the triage query.
TFicha_AdmissaPacAcol::~TFicha_AdmissaPacAcol() = default;

// A class outside 1 to 4 gives an empty name, in step with the square that AntesDoDetalhe hides
// for the same values.
QString TFicha_AdmissaPacAcol::NomeDoRisco(int risco)
{
    switch (risco) {
    case 1: return QStringLiteral("Vermelho");
    case 2: return QStringLiteral("Amarelo");
    case 3: return QStringLiteral("Verde");
    case 4: return QStringLiteral("Azul");
    default: return {};
    }
}

void TFicha_AdmissaPacAcol::AntesDoDetalhe()
{
    const db::Field& risco = CPSTRIAGEMREL->field(QStringLiteral("RISCO"));
    // A null class becomes 0, which falls outside the printable range. So RISCO 2 prints "Amarelo"
    // with its square, while a null prints neither name nor square.
    const int classe = risco.isNull() ? 0 : risco.asInteger();
    NomeRisco->caption = NomeDoRisco(classe);
    CorRisco->brush = TFrTriagemEnferm::CorRisco(classe > 0 ? QVariant(classe) : QVariant());
    CorRisco->enabled = classe >= 1 && classe <= 4;
    const db::Field& nasc = Paciente->field(QStringLiteral("NASC"));
    const db::Field& atendimento = CPSTRIAGEMREL->field(QStringLiteral("A_DATAFAT"));
    // The age is counted to the attendance date, so a reprint years later shows the same age;
    // today stands in when that date is null. Without a birth date the caption is cleared, which
    // also removes the value of an earlier print.
    Idade->caption = nasc.isNull() ? QString()
                                   : IdadeImpressao(atendimento.isNull() ? QDate::currentDate()
                                                                            : atendimento.asDateTime().date(),
                                                       nasc.asDateTime().date());
}

bool TFicha_AdmissaPacAcol::Prepara()
{
    setDataSet(nullptr);
    CPSTRIAGEMREL->close();
    // CPS is text, and anything that does not convert to a whole number is searched as 0.
    CPSTRIAGEMREL->param(QStringLiteral("CODIGOCPS")).setValue(CPS.toLongLong());
    CPSTRIAGEMREL->open();
    // Reopened after the triage query, since its parameter comes from the row just read there.
    Paciente->reopen();
    if (CPSTRIAGEMREL->isEmpty())
        return false;
    render();
    return true;
}

void TFicha_AdmissaPacAcol::Visualiza()
{
    if (Prepara())
        preview();
}
