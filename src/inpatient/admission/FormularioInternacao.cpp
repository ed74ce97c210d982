/*
 * Lays out the admission sheet once, in the constructor, and refills it at each print. Controls
 * are found by name: ControlesFicha keeps the labels and textos_ the rich texts, so a name used in
 * the layout must be the one used when filling. Prepara makes the attendance's patient current,
 * copies values from the shared datasets Dados->CPS1 and Dados->Paciente into the controls, then
 * renders. It reads whatever row CPS1 stands on, so that must already be the wanted attendance.
 */
#include "inpatient/admission/FormularioInternacao.h"

#include <memory>

#include "data/xDados.h"
#include "inpatient/admission/xFormaGuardada.h"
#include "inpatient/admission/xImpressosInternacao.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/RichText.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// Position of a caption and its value, in pixels from the block's left edge and from y0. w is the
// width of the value alone, which starts 78 to the right of x: "Cadastro:" at x 540 has its value
// at 618, 80 wide.
struct Campo {
    const char* rotulo;
    const char* nome;
    qreal x, y, w;
};
// Rows are 14 apart. The block is drawn from 16 and its last row is at 112, so it ends near 142;
// one more row would run into the heading at 150.
const Campo pessoais[] = {
    {"Nome:", "A_NOME", 0, 0, 420},          {"Cadastro:", "CADASTRADOEM", 540, 0, 80},
    {"Telefone:", "TELEFONE", 0, 14, 150},   {"Endereço:", "ENDERECO", 220, 14, 400},
    {"Bairro:", "BAIRRO", 0, 28, 150},       {"Cidade:", "CIDADE", 220, 28, 150},
    {"CEP:", "CEP", 460, 28, 80},            {"Naturalidade:", "NATURALIDADE", 0, 42, 150},
    {"Pai:", "PAI", 220, 42, 400},           {"Mãe:", "MAE", 0, 56, 300},
    {"CPF:", "A_CPF", 380, 56, 100},         {"RG:", "IDENTIDADE", 540, 56, 100},
    {"Nascimento:", "NASC", 0, 70, 80},      {"Profissão:", "TRABALHO", 220, 70, 150},
    {"Convênio:", "CONVENIO", 0, 84, 200},   {"Matrícula:", "MATRICULA", 380, 84, 150},
    {"Sexo:", "SEXO", 0, 98, 30},            {"Idade:", "IDADE", 110, 98, 80},
    {"Est. Civil:", "ESTCIVIL", 220, 98, 100}, {"Cônjuge:", "CONJUGE", 380, 98, 250},
    {"Titular:", "SEGURADO", 0, 112, 400},
};
const Campo internacao[] = {
    {"Data:", "A_DATAFAT", 0, 0, 80},         {"Hora:", "A_HORA", 160, 0, 50},
    {"Enfermaria:", "LEITO", 280, 0, 200},    {"Médico:", "NOMEMEDICO", 0, 14, 300},
    {"Clinica:", "TIPOATEND1_NOME", 380, 14, 200}, {"Tipo Internação:", "A_TIPO_NOME", 0, 28, 200},
};
// Caption, then the CPS1 column holding the text. The column also becomes the key in textos_, so a
// pair added here gets its band and is filled by Prepara without further change.
const std::pair<const char*, const char*> textos[] = {
    {"1 - ANAMNESE/QUEIXA PRINCIPAL: ", "ATENDIMENTO"}, {"3 - EXAME FISICO: ", "EXAME"},
    {"4 - MEDICAÇÃO EM USO: ", "MEDICACAOEMUSO"},       {"5 - EXAMES COMPLEMENTARES: ", "RESULTADO"},
    {"6 - HPP: ", "HPP"},                                {"7 - HFAN: ", "HFAN"},
    {"8 - HIPÓTESE DIAGNÓSTICA: ", "DIAGNOSTICO"},       {"9 - DIAGNÓSTICO DEFINITIVO: ", "HIPOTESEDEFINITIVA"},
};

void blocoDeCampos(ControlesFicha& c, report::Band* b, qreal y0, const Campo* campos, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        const Campo& k = campos[i];
        c.rotulo(b, k.x, y0 + k.y, 76, QString::fromUtf8(k.rotulo));
        c.valor(b, k.x + 78, y0 + k.y, k.w, k.nome);
    }
}

}  // namespace WS_UNIDADE
}  // namespace

TFormInternacao::TFormInternacao()
{
    namespace d = WS_UNIDADE;
    using report::px;
    title = QStringLiteral("Ficha de Internamento");
    page.setPaper(report::Paper::A4);
    ControlesFicha& c = controles_;
    // Width in pixels, the unit ControlesFicha is given; px(largura) turns it back into page units
    // for the rich texts.
    const qreal largura = page.contentWidth() / px(1);
    report::Band* topo = addBand(report::BandType::PageHeader, px(100));
    // The bands draw one frame between them: the top line here, the sides on each band, and the
    // bottom line only on the last child band.
    topo->frame.left = topo->frame.right = topo->frame.top = true;
    cabecalho_ = new CabecalhoEmpresaInternacao(*topo, page.contentWidth());
    report::Label* t = c.valor(topo, 0, 64, 300, "TITULO");
    t->caption = title;
    t->font = report::font(QStringLiteral("Arial"), 12, report::Bold);
    c.rotulo(topo, 560, 66, 60, QStringLiteral("Nº Atend."));
    c.valor(topo, 622, 66, 90, "CODIGOCPS");

    report::Band* corpo = addBand(report::BandType::Title, px(230));
    corpo->frame.left = corpo->frame.right = true;
    c.rotulo(corpo, 0, 0, 200, QStringLiteral("DADOS PESSOAIS"));
    d::blocoDeCampos(c, corpo, 16, d::pessoais, std::size(d::pessoais));
    c.rotulo(corpo, 0, 150, 200, QStringLiteral("DADOS DA INTERNAÇÃO"));
    d::blocoDeCampos(c, corpo, 166, d::internacao, std::size(d::internacao));
    report::Band* anterior = corpo;
    for (const auto& [rotulo, coluna] : d::textos) {
        report::Band* b = corpo->addChild(px(70));
        b->frame.left = b->frame.right = true;
        c.rotulo(b, 0, 0, largura, QString::fromUtf8(rotulo));
        auto* r = b->add<report::RichText>(QRectF(0, px(14), px(largura), px(54)));
        r->name = QString::fromLatin1(coluna);
        r->font = report::font(QStringLiteral("Arial"), 8);
        textos_[r->name] = r;
        anterior = b;
    }
    report::Band* fim = corpo->addChild(px(80));
    fim->frame.left = fim->frame.right = fim->frame.bottom = true;
    c.rotulo(fim, 0, 0, 60, QStringLiteral("ALTA EM:"));
    c.valor(fim, 62, 0, 80, "DATASAIDA");
    c.rotulo(fim, 0, 16, largura, QStringLiteral("OBSERVAÇÕES: "));
    auto* obs = fim->add<report::RichText>(QRectF(0, px(30), px(largura), px(48)));
    obs->name = QStringLiteral("OBSERVACAOMED");
    obs->font = report::font(QStringLiteral("Arial"), 8);
    // Registered like the record texts, so the loop in Prepara fills the observations too.
    textos_[obs->name] = obs;
    (void)anterior;
    rodape_ = new RodapeInternacao(*this, QStringLiteral("FormularioInternacao"));
}

TFormInternacao::~TFormInternacao()
{
    delete cabecalho_;
    delete rodape_;
}

report::RichText* TFormInternacao::Texto(const QString& coluna) const
{
    // A column without a rich text gives null, which the caller has to test.
    const auto it = textos_.find(coluna);
    return it == textos_.end() ? nullptr : it->second;
}

const report::Document& TFormInternacao::Prepara()
{
    using impint::campo;
    using impint::valorDe;
    previewMinimizeButton = false;
    db::DataSet* cps = Dados->CPS1;
    // Must come before Dados->Paciente is read, since it chooses the patient from the attendance's
    // CODIGOPAC.
    Dados->FixaPaciente(campo(cps, "CODIGOPAC"));
    db::DataSet* p = Dados->Paciente;
    cabecalho_->Preenche();
    rodape_->Preenche();
    ControlesFicha& c = controles_;
    impint::poeAtendimento(c);
    for (const char* n : {"TELEFONE", "ENDERECO", "BAIRRO", "CIDADE", "CEP", "PAI", "A_CPF", "ESTCIVIL", "CONJUGE"})
        c.poe(n, campo(p, n));
    c.poe("A_NOME", campo(p, "A_NOME"));
    c.poe("CADASTRADOEM", impint::data(valorDe(p, "CADASTRADOEM")));
    c.poe("MATRICULA", campo(p, "MATRICULA"));
    c.poe("NOMEMEDICO", campo(cps, "NOMEMEDICO"));
    c.poe("TIPOATEND1_NOME", campo(cps, "TIPOATEND1_NOME"));
    c.poe("A_TIPO_NOME", campo(cps, "A_TIPO_NOME"));
    // The attendance stores only the bed's key in A_LEITO; the sheet shows the bed's name, looked
    // up in LEITOS.
    c.poe("LEITO", impint::linha(QStringLiteral("SELECT A_NOME FROM LEITOS WHERE LEITO = :L"),
                                 {{"L", valorDe(cps, "A_LEITO")}})
                       .value(QStringLiteral("A_NOME"))
                       .toString());
    // The map key doubles as the CPS1 column name. Setting each text at every call keeps the
    // previous attendance's text from staying on the reused form.
    for (auto& [coluna, r] : textos_)
        r->setContent(valorDe(cps, coluna.toLatin1().constData()).toByteArray());
    return render();
}

TFormInternacao& FormInternacao()
{
    return FormaUnica<TFormInternacao>();
}

void ImprimeFormInternacao(int codigocps, bool direto)
{
    ImprimeFichaDoAtendimento(codigocps, FormInternacao(), true, direto);
}
