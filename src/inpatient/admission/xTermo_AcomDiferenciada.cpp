/*
 * Prepares and previews the statement in which a responsible person accepts a differentiated
 * accommodation. The constructor places empty named lines, a summary memo and a signature rule;
 * Prepara fills them from the current attendance in Dados->CPS1, its plan and the company's city.
 * The summary comes from parameter DeclaraAcomodacao or, when that is empty, from
 * ResumoAcomodacaoPadrao. ImprimeTermoAcomDiferenciada checks that an attendance is loaded before
 * using the shared instance, a check that Prepara does not repeat.
 */
#include "inpatient/admission/xTermo_AcomDiferenciada.h"

#include <memory>

#include "data/xDados.h"
#include "inpatient/admission/xFormaGuardada.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

// Each string is one printed line of a memo only 140 units wide, which is why a word is split
// between "complementa" and "ção". Changing the wording means dividing the lines again by hand.
QStringList ResumoAcomodacaoPadrao()
{
    return {QStringLiteral("Declaro "),       QStringLiteral("também ser "),   QStringLiteral("responsável "),
            QStringLiteral("por todas as "),  QStringLiteral("despesas de "),  QStringLiteral("complementa"),
            QStringLiteral("ção diárias e "), QStringLiteral("pagamentos "),   QStringLiteral("de horários "),
            QStringLiteral("médicos, por "),  QStringLiteral("optar pela "),   QStringLiteral("acomodação "),
            QStringLiteral("diferenciada.")};
}

TTermo_AcomDiferenciada::TTermo_AcomDiferenciada()
{
    using report::px;
    title = QStringLiteral("Termo de Acomodação Diferenciada");
    page.setPaper(report::Paper::A4);
    const qreal largura = page.contentWidth();
    report::Band* topo = addBand(report::BandType::PageHeader, px(70));
    cabecalho_ = new CabecalhoEmpresaInternacao(*topo, largura);
    report::Band* corpo = addBand(report::BandType::Title, px(420));
    const QFont normal = report::font(QStringLiteral("Arial"), 10);
    report::Label* t = corpo->addLabel(QRectF(0, 0, largura, px(20)), title);
    t->font = report::font(QStringLiteral("Arial"), 12, report::Bold);
    t->alignment = Qt::AlignHCenter;
    qreal y = 40;
    // Adds one full-width line and moves y down by 22. Five calls starting at 40 leave y at 150,
    // so the memo begins at 170 after the extra 20, and Local at 400.
    const auto linha = [&](const char* nome) {
        report::Label* l = corpo->addLabel(QRectF(0, px(y), largura, px(16)), QString());
        l->name = QString::fromLatin1(nome);
        l->font = normal;
        y += 22;
        return l;
    };
    Responsavel = linha("Responsavel");
    Endereco = linha("Endereco");
    BairroCidade = linha("BairroCidade");
    Identidade = linha("Identidade");
    Declaracao = linha("Declaracao");
    Declaracao->wordWrap = true;
    // The declaration joins several fields into one sentence, so it may wrap and grow beyond the
    // 16 units of an ordinary line.
    Declaracao->autoStretch = true;
    y += 20;
    resumo = corpo->add<report::Memo>(QRectF(0, px(y), px(140), px(220)), ResumoAcomodacaoPadrao());
    resumo->name = QStringLiteral("resumo");
    resumo->font = normal;
    y += 230;
    Local = corpo->addLabel(QRectF(0, px(y), largura, px(16)), QString());
    Local->name = QStringLiteral("Local");
    Local->font = normal;
    y += 50;
    corpo->add<report::Shape>(QRectF(px(200), px(y), px(320), px(2)), report::ShapeType::HorizontalLine);
    report::Label* a = corpo->addLabel(QRectF(px(200), px(y + 6), px(320), px(14)),
                                       QStringLiteral("Assinatura do Paciente/Responsável"));
    a->font = normal;
    a->alignment = Qt::AlignHCenter;
    rodape_ = new RodapeInternacao(*this, QStringLiteral("Termo_AcomDiferenciada"));
}

TTermo_AcomDiferenciada::~TTermo_AcomDiferenciada()
{
    // Both helpers were created with new in the constructor and belong to this object.
    delete cabecalho_;
    delete rodape_;
}

const report::Document& TTermo_AcomDiferenciada::Prepara()
{
    using impint::campo;
    previewMinimizeButton = false;
    db::DataSet* c = Dados->CPS1;
    Dados->FixaPaciente(campo(c, "CODIGOPAC"));
    db::DataSet& conv = *Dados->Convenio;
    if (!conv.active())
        conv.open();
    // Moves the shared plan table to the plan of this attendance, because the declaration below
    // takes the plan's name from its current row. The table has to be open before the search.
    conv.locate(QStringLiteral("CONVENIO"), impint::valorDe(c, "CONVENIO"));
    cabecalho_->Preenche();
    rodape_->Preenche();
    Responsavel->caption = QStringLiteral("Eu ") + campo(c, "RESPONSAVEL");
    Endereco->caption = QStringLiteral("Residente no endeço ") + campo(c, "ENDERECO");
    BairroCidade->caption = QStringLiteral("Bairro ") + campo(c, "BAIRRO") + QStringLiteral(" Cidade ") + campo(c, "CIDADE");
    Identidade->caption = QStringLiteral("Portador do RG nº ") + campo(c, "IDENTIDADE") + QStringLiteral(" e CPF nº ") +
                          campo(c, "A_CPF");
    Declaracao->caption = QStringLiteral("Declaro ter Escolhido a acomodação DIFERENCIADA, para o(a) Paciente ") +
                          campo(c, "A_NOME") + QStringLiteral(" internado sob o Registro nº ") + campo(c, "CODIGOCPS") +
                          QStringLiteral(" , convênio ") + campo(&conv, "A_NOME") + QStringLiteral(" matricula ") +
                          campo(c, "MATRICULA") + QStringLiteral(".");
    const QString declara = impint::parametro("DeclaraAcomodacao");
    // A configured text goes in as a single entry, not as prepared short lines, so the memo is
    // then widened from 140 units to the page width to hold it.
    resumo->lines = declara.isEmpty() ? ResumoAcomodacaoPadrao() : QStringList{declara};
    if (!declara.isEmpty())
        resumo->geometry.setWidth(page.contentWidth());
    // The wide gaps around "de" are blanks for writing the day, month and year by hand; only the
    // city is filled in.
    Local->caption = campo(Dados->Empresas, "CIDADE").trimmed() +
                     QStringLiteral(",         de                               de              ");
    return render();
}

void ImprimeTermoAcomDiferenciada()
{
    // The order matters: each pointer is tested before it is used, and the row check comes only
    // after the dataset is known to be open. Without an attendance, nothing is shown and no
    // message appears.
    if (!Dados || !Dados->CPS1 || !Dados->CPS1->active() || Dados->CPS1->isEmpty())
        return;
    TTermo_AcomDiferenciada& t = FormaUnica<TTermo_AcomDiferenciada>();
    t.Prepara();
    MostraImpressaoInternacao(t, false);
}
