/*
 * Prints the same request form twice on one A4 page and fills both copies from the current
 * attendance and company. The constructor lays one copy in the page header band and the other in
 * the title band, keeping for each the pointers to six value labels. The before-print hook then
 * looks up the requesting physician once and writes the same texts into both sets. A box whose
 * label is not kept shows just what the layout gave it, which leaves it free for handwriting.
 */
#include "billing/tiss_guides/xGuiaSolPlanserv.h"

#include "billing/tiss_guides/xSaidaGuiaTiss.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"

namespace {
namespace WS_UNIDADE {

report::Label* escritoPlanserv(report::Band& b, qreal x, qreal y, qreal w, const QString& t, qreal pontos = 7,
                               int estilo = report::Regular)
{
    auto* l = b.addLabel(QRectF(x, y, w, 4.5), t);
    l->font = report::font(QStringLiteral("Arial"), pontos, estilo);
    return l;
}

// Returns the empty value label, not the frame or the caption: a caller keeps it to fill at print
// time, or drops it and the box stays blank. In a box 9 mm high the value runs from 4 to 8.5 mm
// below the top, so a much lower frame would cut through it.
report::Label* caixaPlanserv(report::Band& b, qreal x, qreal y, qreal w, qreal h, const QString& legenda)
{
    b.add<report::Shape>(QRectF(x, y, w, h), report::ShapeType::Rectangle)->penWidth = 0.2;
    escritoPlanserv(b, x + 1, y + 0.3, w - 2, legenda, 5.5);
    return escritoPlanserv(b, x + 1, y + 4, w - 2, {}, 8);
}

// A missing, closed or empty dataset, an unknown field and a null value all give an empty string,
// so callers need test nothing but isEmpty(). A timestamp loses its time of day and prints day
// first; other types come back as trimmed text.
QString valor(db::DataSet* ds, const char* nome)
{
    if (!ds || !ds->active() || ds->isEmpty())
        return {};
    db::Field* f = ds->findField(QString::fromLatin1(nome));
    if (!f || f->isNull())
        return {};
    if (f->value().metaType().id() == QMetaType::QDateTime)
        return f->asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    return f->asString().trimmed();
}

}  // namespace WS_UNIDADE
}  // namespace

TGuiaSolPlanserv::TGuiaSolPlanserv(TDados& d) : d_(d)
{
    page.setPaper(report::Paper::A4);
    page.margins = {10, 10, 10, 10};
    title = QStringLiteral("Relatório do TREVANO");
    previewMinimizeButton = false;
    // The three bands take 127 + 137.8 + 2.9 = 267.7 mm of the 277 mm between the margins. Growing
    // them by more than 9.3 mm together would no longer leave both copies on one page.
    PageHeaderBand1 = addBand(report::BandType::PageHeader, 127.0);
    PageHeaderBand1->stretch = false;
    via1 = monta(*PageHeaderBand1);
    TitleBand1 = addBand(report::BandType::Title, 137.8);
    TitleBand1->name = QStringLiteral("TitleBand1");
    TitleBand1->stretch = false;
    via2 = monta(*TitleBand1);
    addBand(report::BandType::Detail, 2.9);
    // Both copies are filled before the first prints.
    beforePrint = [this](report::Report&, bool&) { TitleBand1BeforePrint(); };
}

TGuiaSolPlanserv::Via TGuiaSolPlanserv::monta(report::Band& b)
{
    using namespace WS_UNIDADE;
    Via v{};
    b.add<report::Shape>(QRectF(0, 0, 30, 14), report::ShapeType::Rectangle)->penWidth = 0.2;
    auto* t1 = escritoPlanserv(b, 35, 2, 155, QStringLiteral("GUIA DE ENCAMINHAMENTO E SOLICITAÇÃO"), 11, report::Bold);
    t1->alignment = Qt::AlignHCenter;
    t1->geometry.setHeight(6);
    auto* t2 = escritoPlanserv(b, 35, 8, 155, QStringLiteral("DE EXAMES/TERAPIAS"), 11, report::Bold);
    t2->alignment = Qt::AlignHCenter;
    t2->geometry.setHeight(6);
    v.nome = caixaPlanserv(b, 0, 16, 190, 9, QStringLiteral("Nome do Segurado"));
    v.matricula = caixaPlanserv(b, 0, 25, 120, 9, QStringLiteral("Código de Identificação do Segurado"));
    v.nasc = caixaPlanserv(b, 120, 25, 70, 9, QStringLiteral("Data Nascimento"));
    v.medico = caixaPlanserv(b, 0, 34, 120, 9, QStringLiteral("Nome do Médico Solicitante"));
    v.crm = caixaPlanserv(b, 120, 34, 70, 9, QStringLiteral("Código do Médico Solicitante (CRM e/ou CGC)"));
    caixaPlanserv(b, 0, 43, 95, 9, QStringLiteral("Nº Fax para Retorno"));
    caixaPlanserv(b, 95, 43, 95, 9, QStringLiteral("C I D"));
    caixaPlanserv(b, 0, 52, 95, 9, QStringLiteral("Código(s) do(s) Procedimento(s)"));
    caixaPlanserv(b, 95, 52, 95, 9, QStringLiteral("Quantidade(s)"));
    caixaPlanserv(b, 0, 61, 190, 12, QStringLiteral("Nome por Extenso do(s) Procedimento(s) Solicitado(s)"));
    caixaPlanserv(b, 0, 73, 190, 9, QStringLiteral("Especificar Menbros e/ou Órgão"));
    escritoPlanserv(b, 0, 83, 35, QStringLiteral("Autorização para:"), 7, report::Bold);
    // The tick squares stand at x = 40, 90 and 140 with their captions 5 mm to the right; the last
    // caption ends at 145 + 45 = 190, the full width, so a fourth choice would not fit at this
    // step.
    const char* escolhas[] = {"Exame Diagnóstico", "Terapias", "Consulta Especialista"};
    for (int i = 0; i < 3; ++i) {
        b.add<report::Shape>(QRectF(40 + i * 50, 83.5, 3, 3), report::ShapeType::Rectangle)->penWidth = 0.2;
        escritoPlanserv(b, 45 + i * 50, 83, 45, QString::fromUtf8(escolhas[i]));
    }
    caixaPlanserv(b, 0, 88, 190, 20, QStringLiteral("Justificar"));
    v.cidade = caixaPlanserv(b, 0, 108, 80, 9, QStringLiteral("Local"));
    // This label is not part of Via, so the print hook leaves the slashes alone and the day is
    // written by hand.
    auto* data = caixaPlanserv(b, 80, 108, 40, 9, QStringLiteral("Data"));
    data->caption = QStringLiteral("          /            /");
    caixaPlanserv(b, 120, 108, 70, 9, QStringLiteral("Assinatura/Carinho"));
    return v;
}

void TGuiaSolPlanserv::TitleBand1BeforePrint()
{
    using namespace WS_UNIDADE;
    db::DataSet* cps = d_.CPS1;
    QString nome, codigo;
    const QString solcremeb = valor(cps, "SOLCREMEB");
    const QString medresp = valor(cps, "MEDRESP");
    db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
    // The outside physician's number wins over MEDRESP. When it is filled but finds no row, the
    // in-house physician is not tried and both boxes stay blank.
    if (!solcremeb.isEmpty()) {
        // An outside physician whose registry row is cancelled (or has no kind) is none.
        q.setSql(QStringLiteral("SELECT FIRST 1 NOME, TIPO, CNPJ, CPF, UF FROM MEDICOSOLICITANTE "
                                "WHERE CRM = :CRM AND TIPO <> 'Cancelado'"));
        q.param(QStringLiteral("CRM")).setValue(solcremeb);
        q.execute();
        if (q.next()) {
            nome = q.value(0).toString();
            // The number comes from the attendance, not from the registry row: 12345 with state BA
            // gives "12345-BA".
            codigo = solcremeb + QStringLiteral("-") + valor(cps, "UFCREMEBSOL");
            q.close();
        }
    } else if (!medresp.isEmpty()) {
        q.setSql(QStringLiteral("SELECT A_NOME, A_CREMEB, UFCREMEB, A_CPF, CNPJ, UF FROM MEDICOS WHERE A_MEDICOS = :M"));
        // The key is bound with its own type instead of the trimmed text. cps cannot be null here,
        // because valor() gave a non-empty MEDRESP.
        q.param(QStringLiteral("M")).setValue(cps->field(QStringLiteral("MEDRESP")).value());
        q.execute();
        if (q.next()) {
            nome = q.value(0).toString();
            // Without a state the name is still printed, but the code box stays blank.
            if (!q.value(2).isNull())
                codigo = q.value(1).toString().trimmed() + QStringLiteral("-") + q.value(2).toString();
            q.close();
        }
    }
    const QString local = valor(d_.Empresas, "CIDADE") + QStringLiteral(" - ") + valor(d_.Empresas, "UF");
    // Iterating over pointers makes the assignments reach the labels of both members.
    for (Via* v : {&via1, &via2}) {
        v->nome->caption = valor(cps, "A_NOME");
        v->matricula->caption = valor(cps, "MATRICULA");
        v->nasc->caption = valor(cps, "NASC");
        v->medico->caption = nome;
        v->crm->caption = codigo;
        v->cidade->caption = local;
    }
}

void ImprimeGuiaSolPlanserv(TDados& d)
{
    TGuiaSolPlanserv guia(d);
    // The guide lives on this stack frame, so the output step must be done with it before
    // returning.
    SaidaGuiaTiss()(guia, false);
}
