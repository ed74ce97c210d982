/*
 * Lays out an authorization form and fills it from the current attendance, its plan and the
 * company. The constructor creates all controls, and Prepara fills those that come straight from
 * the datasets and renders. Prepara does not touch the title, doctor, days, diagnosis, procedures,
 * history or the two X marks, so these print whatever was put in their controls before it is
 * called. The free functions produce texts for such fields: the title, the formatted procedure
 * codes and the procedure names.
 */
#include "inpatient/admission/xGuiaAutoriza2.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"
#include "platform/ui/EditMask.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// A static inside the function is built on first use, so it does not depend on the order in which
// globals are initialised.
const QString& tituloInternacao()
{
    static const QString t = QStringLiteral("GUIA DE AUTORIZAÇÃO PARA INTERNAÇÃO");
    return t;
}

// Takes unscaled layout units, like the label helpers, and applies px() itself; passing scaled
// values would scale them twice.
void caixa(report::Band* b, qreal x, qreal y, qreal w, qreal h)
{
    using report::px;
    b->add<report::Shape>(QRectF(px(x), px(y), px(w), px(h)), report::ShapeType::Rectangle);
}

}  // namespace WS_UNIDADE
}  // namespace

QString TituloGuiaAutorizacao(bool prorrogacao)
{
    namespace d = WS_UNIDADE;
    // A configured title wins for both kinds of request, extension included. A blank one, or no
    // IniConfig, falls through to the built-in titles.
    const QString configurado = IniConfig ? IniConfig->readString(QStringLiteral("autorizacao"),
                                                                  QStringLiteral("titulo")).trimmed()
                                          : QString();
    if (!configurado.isEmpty())
        return configurado;
    return prorrogacao ? QStringLiteral("GUIA DE AUTORIZAÇÃO PARA PRORROGAÇÃO DE INTERNAÇÃO") : d::tituloInternacao();
}

QString CodigosGuiaAutorizacao(const QStringList& codigos)
{
    // The dots and the dash are literals the stored codes do not contain: 12345678 comes out as
    // 12.34.567-8.
    const ui::EditMask mascara(QStringLiteral("99\\.99\\.999\\-9;0; "));
    QStringList partes;
    for (const QString& c : codigos)
        partes << mascara.textFor(c.trimmed());
    return partes.join(QStringLiteral("     "));
}

QString NomesGuiaAutorizacao(int tabela, const QStringList& codigos)
{
    QString nomes;
    bool primeiro = true;
    for (const QString& c : codigos) {
        // Runs one query per code. A later code without a name adds nothing, so names X, none and
        // Y give "X, Y"; a repeated code repeats its name.
        const QString nome = impint::linha(QStringLiteral("SELECT A_NOME FROM SERVICOS WHERE TABELA = :TABELA AND "
                                                          "A_CODAMB = :CODIGO"),
                                           {{"TABELA", tabela}, {"CODIGO", c.trimmed()}})
                                 .value(QStringLiteral("A_NOME"))
                                 .toString();
        // Only the first code starts the text; a later one is always appended after ", ".
        if (primeiro) {
            nomes = nome;
            primeiro = false;
        } else if (!nome.isEmpty()) {
            nomes += QStringLiteral(", ") + nome;
        }
    }
    return nomes;
}

TGuiaAutoriza2::TGuiaAutoriza2()
{
    namespace d = WS_UNIDADE;
    using report::px;
    title = d::tituloInternacao();
    page.setPaper(report::Paper::A4);
    ControlesFicha& c = controles_;
    // Converts the page width back to unscaled units, because c.valor, c.rotulo and caixa scale
    // what they receive. The header helper gets the scaled width directly.
    const qreal largura = page.contentWidth() / px(1);

    report::Band* topo = addBand(report::BandType::PageHeader, px(100));
    cabecalho_ = new CabecalhoEmpresaInternacao(*topo, page.contentWidth());
    w_Titulo = c.valor(topo, 0, 66, largura, "TITULO");
    w_Titulo->font = report::font(QStringLiteral("Arial"), 11, report::Bold);
    w_Titulo->alignment = Qt::AlignHCenter;
    c.rotulo(topo, 0, 84, 70, QStringLiteral("Atendimento:"));
    c.valor(topo, 72, 84, 80, "CODIGOCPS");
    c.rotulo(topo, 300, 84, 60, QStringLiteral("Convênio:"));
    c.valor(topo, 362, 84, 300, "CONVENIO");

    report::Band* corpo = addBand(report::BandType::Title, px(600));
    qreal y = 0;
    // Adds a label and value row and moves y down 18 through the captured reference, so the order
    // of the calls is the order on paper. The returned label is kept only where a member needs it;
    // the others are reached by name through controles_.
    const auto linha = [&](const QString& rotulo, const char* nome, qreal w = 500) {
        c.rotulo(corpo, 0, y, 230, rotulo);
        report::Label* l = c.valor(corpo, 232, y, w, nome);
        y += 18;
        return l;
    };
    linha(QStringLiteral("Nome do Segurado"), "A_NOME");
    linha(QStringLiteral("Código de Identificação do Segurado"), "MATRICULA");
    linha(QStringLiteral("Data Nascimento"), "NASC");
    w_Medico = linha(QStringLiteral("Redoda Responsável"), "MEDICO");
    w_CRM = linha(QStringLiteral("CRM do Médico Solic. e/ou CNPJ"), "CRM");
    linha(QStringLiteral("Nº Fax para Retorno"), "FAX");
    d::caixa(corpo, 0, y, 12, 12);
    // The mark sits 3 units inside its 12 unit box. Both boxes share one row, so y is advanced by
    // hand after the second.
    w_XInternacao = c.valor(corpo, 3, y, 10, "XINTERNACAO");
    c.rotulo(corpo, 16, y, 80, QStringLiteral("Internação"));
    d::caixa(corpo, 110, y, 12, 12);
    w_XProrrogacao = c.valor(corpo, 113, y, 10, "XPRORROGACAO");
    c.rotulo(corpo, 126, y, 80, QStringLiteral("Prorrogação"));
    y += 20;
    linha(QStringLiteral("Data Internação"), "A_DATAFAT");
    w_Diarias = linha(QStringLiteral("Quantidade de diaria(s) prevista(s)"), "DIARIAS");
    c.rotulo(corpo, 0, y, 120, QStringLiteral("Tipo de Internação"));
    // Five boxes 96 apart, from 124 to 508, the last caption ending at 594. They get no value
    // control, so they print empty.
    qreal x = 124;
    for (const char* tipo : {"Clinica", "Eletiva", "Cirurgica", "Urgência", "Obstetrica"}) {
        d::caixa(corpo, x, y, 12, 12);
        c.rotulo(corpo, x + 16, y, 70, QString::fromUtf8(tipo));
        x += 96;
    }
    y += 20;
    w_CID = linha(QStringLiteral("CID"), "CID", 80);
    w_Diagnostico = linha(QStringLiteral("Diagnostico"), "DIAGNOSTICO");
    w_Codigos = linha(QStringLiteral("Codigo dos Procedimento(s)"), "CODIGOS");
    c.rotulo(corpo, 0, y, largura, QStringLiteral("Nome por Extenso do(s) procedimento(s) Solicitado(s)"));
    y += 14;
    w_Nomes = c.valor(corpo, 0, y, largura, "NOMES");
    // Several names can wrap in the 30 units left before the next heading.
    w_Nomes->wordWrap = true;
    y += 30;
    c.rotulo(corpo, 0, y, largura, QStringLiteral("Histórico Patológico Atual"));
    y += 14;
    // The memo is 90 high and y moves 94, which leaves a gap of 4 before the next heading; change
    // both together.
    w_Historico = corpo->add<report::Memo>(QRectF(0, px(y), px(largura), px(90)));
    w_Historico->name = QStringLiteral("HISTORICO");
    w_Historico->font = report::font(QStringLiteral("Arial"), 8);
    y += 94;
    c.rotulo(corpo, 0, y, largura, QStringLiteral("Principais Resultados de Provas Diagnósticas"));
    // Leaves blank space under the heading, as no control is created for the results.
    y += 60;
    c.rotulo(corpo, 0, y, 40, QStringLiteral("Local"));
    c.valor(corpo, 42, y, 160, "LOCAL");
    c.rotulo(corpo, 210, y, 40, QStringLiteral("Data"));
    c.rotulo(corpo, 420, y, 200, QStringLiteral("Assinatura e Carimbo"));
    y += 30;
    // The frame starts at y = 480 and ends at 550, within the band's 600. Rows added above push it
    // down and use up that margin.
    d::caixa(corpo, 0, y, largura, 70);
    c.rotulo(corpo, 4, y + 2, 300, QStringLiteral("Uso Exclusivo do Convênio"));
    c.rotulo(corpo, 4, y + 20, 160, QStringLiteral("Código(s) Autorizado(s)"));
    c.rotulo(corpo, 240, y + 20, 60, QStringLiteral("Diárias"));
    c.rotulo(corpo, 340, y + 20, 60, QStringLiteral("Data"));
    c.rotulo(corpo, 4, y + 50, 300, QStringLiteral("Ass/Carimbo Consultória Técnica"));

    rodape_ = new RodapeInternacao(*this, QStringLiteral("GuiaAutoriza2"));
}

TGuiaAutoriza2::~TGuiaAutoriza2()
{
    // Created with new in the constructor and owned by this form alone.
    delete cabecalho_;
    delete rodape_;
}

const report::Document& TGuiaAutoriza2::Prepara()
{
    using impint::campo;
    using impint::valorDe;
    previewMinimizeButton = false;
    db::DataSet* cps = Dados->CPS1;
    db::DataSet& conv = *Dados->Convenio;
    if (!conv.active())
        conv.open();
    // Must come before CONVENIO is filled, since the plan's name is read from the row this finds.
    conv.locate(QStringLiteral("CONVENIO"), valorDe(cps, "CONVENIO"));
    Dados->FixaPaciente(campo(cps, "CODIGOPAC"));
    cabecalho_->Preenche();
    rodape_->Preenche();
    controles_.poe("CODIGOCPS", campo(cps, "CODIGOCPS"));
    controles_.poe("CONVENIO", campo(Dados->Convenio, "A_NOME"));
    controles_.poe("A_NOME", campo(cps, "A_NOME"));
    controles_.poe("MATRICULA", campo(cps, "MATRICULA"));
    // The birth date is read from the attendance row, not from the patient's record.
    controles_.poe("NASC", impint::data(valorDe(cps, "NASC")));
    controles_.poe("A_DATAFAT", impint::data(valorDe(cps, "A_DATAFAT")));
    // The place is the city of the current Empresas row, so the company has to be selected before
    // this call.
    controles_.poe("LOCAL", campo(Dados->Empresas, "CIDADE"));
    // Rendering comes last: a caption changed afterwards needs another Prepara to appear in the
    // document.
    return render();
}
