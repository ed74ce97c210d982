/*
 * Builds the two SUS admission sheets on one common base. The base constructor lays out the
 * header, the patient box, an empty body band and the footer, and each derived constructor then
 * draws its own content in that body. Prepara copies the attendance in Dados->CPS1 and its patient
 * into the labels by name, lets the derived class add its values through preencheProprios, and
 * renders. The print functions at the end bring in the attendance by its code, so CPS1 has to be
 * at the right row before Prepara runs.
 */
#include "inpatient/admission/xFicha_InterSUSPac.h"

#include <memory>

#include "data/xDados.h"
#include "inpatient/admission/xFormaGuardada.h"
#include "inpatient/admission/xImpressosInternacao.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"
#include "platform/ui/Dialogs.h"
#include "registry/profissionais/xCabecalhoImpressos.h"

namespace {
namespace WS_UNIDADE {

// One cell of the patient box: the printed caption, the name under which the value label is later
// found, and the position and width. The height is not here because the constructor draws each
// cell 26 high.
struct Caixa {
    const char* rotulo;
    const char* nome;
    qreal x, y, w;
};
// The patient box, in screen units of its band.
const Caixa caixasPaciente[] = {
    {"Nome Completo", "A_NOME", 0, 0, 420},      {"Titular", "SEGURADO", 430, 0, 290},
    {"Cart. Identidade", "IDENTIDADE", 0, 28, 130}, {"SEXO", "SEXO", 140, 28, 40},
    {"Est. Civil", "ESTCIVIL", 190, 28, 100},      {"Nascimento", "NASC", 300, 28, 80},
    {"Pai", "PAI", 390, 28, 330},                  {"Mãe", "MAE", 0, 56, 360},
    {"Endereço", "ENDERECO", 370, 56, 350},        {"Bairro", "BAIRRO", 0, 84, 180},
    {"Município", "CIDADE", 190, 84, 180},         {"UF", "UF", 380, 84, 30},
    {"CEP", "CEP", 420, 84, 80},                   {"Telefone", "TELEFONE", 510, 84, 100},
    {"Celular", "CELULAR", 620, 84, 100},          {"Trabalho", "TRABALHO", 0, 112, 200},
    {"Matricula", "MATRICULA", 210, 112, 150},     {"Prontuário", "PRONTUARIOCPS", 370, 112, 80},
    {"Admissão", "A_DATAFAT", 460, 112, 80},       {"Alta", "DATASAIDA", 550, 112, 80},
    {"Permanência", "SANGUE", 640, 112, 80},       {"Ala", "w_Ala", 0, 140, 200},
    {"Leito", "w_Leito", 210, 140, 150},           {"Médico", "NOMEMEDICO", 370, 140, 350},
};

}  // namespace WS_UNIDADE
}  // namespace

// Runs before the derived constructors, which is why they can already draw in corpo_ and use
// controles_. The labels made here hold no data until Prepara fills them.
TFolhaInternamentoSUS::TFolhaInternamentoSUS(const QString& identificador)
{
    namespace d = WS_UNIDADE;
    using report::px;
    title = QStringLiteral("Folha de Internamento");
    page.setPaper(report::Paper::A4);
    ControlesFicha& c = controles_;
    report::Band* topo = addBand(report::BandType::PageHeader, px(100));
    cabecalho_ = new CabecalhoEmpresaInternacao(*topo, page.contentWidth());
    report::Label* t = c.valor(topo, 0, 64, 300, "TITULO");
    t->caption = title;
    t->font = report::font(QStringLiteral("Arial"), 12, report::Bold);
    c.valor(topo, 320, 66, 80, "CODIGOCPS");
    c.rotulo(topo, 420, 66, 30, QStringLiteral("Data:"));
    // The admission date prints twice, here and in the patient box. The labels are found by name,
    // so this one has a name of its own and Prepara fills both.
    c.valor(topo, 452, 66, 70, "A_DATAFAT_TOPO");
    c.rotulo(topo, 530, 66, 30, QStringLiteral("Hora:"));
    c.valor(topo, 562, 66, 50, "A_HORA");

    // The last row of the table starts at 140 and its cells are 26 high, so the box ends at 166
    // inside these 172 units. A further row in caixasPaciente needs a taller band.
    ColumnHeader = addBand(report::BandType::ColumnHeader, px(172));
    ColumnHeader->name = QStringLiteral("ColumnHeader");
    for (const d::Caixa& k : d::caixasPaciente) {
        ColumnHeader->add<report::Shape>(QRectF(px(k.x), px(k.y), px(k.w), px(26)), report::ShapeType::Rectangle);
        // Caption and value share one cell: for the row at y 28 the caption is at 29, the value at
        // 39 and the rectangle ends at 54, two units before the next row at 56.
        report::Label* r = c.rotulo(ColumnHeader, k.x + 2, k.y + 1, k.w - 4, QString::fromUtf8(k.rotulo));
        r->font = report::font(QStringLiteral("Arial"), 6);
        c.valor(ColumnHeader, k.x + 2, k.y + 11, k.w - 4, k.nome);
    }
    // Both labels come from caixasPaciente, so the lookup has to follow the loop and the two names
    // must stay in the table.
    w_Ala = controles_.busca(QStringLiteral("w_Ala"));
    w_Leito = controles_.busca(QStringLiteral("w_Leito"));
    // Ward and bed are looked up when the band is about to print, not in Prepara, so they do not
    // appear among the values filled there.
    ColumnHeader->beforePrint = [this](report::Band&, bool&) {
        QString ala, leito;
        // Without a row the captions stay as they were.
        if (impint::alaELeitoDoLeito(ala, leito)) {
            w_Ala->caption = ala;
            w_Leito->caption = leito;
        }
    };
    corpo_ = addBand(report::BandType::Title, px(600));
    rodape_ = new RodapeInternacao(*this, identificador);
    Rodape = rodape_->Banda;
}

// The header and footer helpers are plain pointers owned by this class. They are deleted here,
// before the report base with its bands is destroyed.
TFolhaInternamentoSUS::~TFolhaInternamentoSUS()
{
    delete cabecalho_;
    delete rodape_;
}

const report::Document& TFolhaInternamentoSUS::Prepara()
{
    using impint::campo;
    using impint::valorDe;
    previewMinimizeButton = false;
    db::DataSet* cps = Dados->CPS1;
    // Has to come before anything is read from Dados->Paciente: the personal data below must
    // belong to the patient of this attendance, not to one chosen earlier.
    Dados->FixaPaciente(campo(cps, "CODIGOPAC"));
    db::DataSet* p = Dados->Paciente;
    cabecalho_->Preenche();
    rodape_->Preenche();
    Rodape->color = CorRelatorioEmpresa();
    ControlesFicha& c = controles_;
    c.poe("CODIGOCPS", campo(cps, "CODIGOCPS"));
    c.poe("A_DATAFAT_TOPO", impint::data(valorDe(cps, "A_DATAFAT")));
    c.poe("A_HORA", impint::hora(valorDe(cps, "A_HORA")));
    c.poe("A_NOME", campo(p, "A_NOME"));
    // These labels carry the same name as their column, so one string serves both to read the
    // value and to place it. A label named otherwise, or a value that needs formatting, gets its
    // own line.
    for (const char* n : {"SEGURADO", "IDENTIDADE", "SEXO", "ESTCIVIL", "PAI", "MAE", "BAIRRO", "CIDADE", "UF", "CEP",
                          "TELEFONE", "CELULAR", "TRABALHO", "MATRICULA", "SANGUE"})
        c.poe(n, campo(p, n));
    // The number is added with its prefix when it is not blank: "Rua A" and "12" print as "Rua A
    // Nº 12", while a number of spaces leaves "Rua A" alone.
    const QString numero = campo(p, "NUMERO").trimmed();
    c.poe("ENDERECO", campo(p, "ENDERECO") + (numero.isEmpty() ? QString() : QStringLiteral(" Nº ") + numero));
    c.poe("NASC", impint::data(valorDe(p, "NASC")));
    c.poe("PRONTUARIOCPS", campo(cps, "CODIGOPAC"));
    c.poe("A_DATAFAT", impint::data(valorDe(cps, "A_DATAFAT")));
    c.poe("DATASAIDA", impint::data(valorDe(cps, "DATASAIDA")));
    c.poe("NOMEMEDICO", campo(cps, "NOMEMEDICO"));
    // The hook for a derived sheet's own values. It comes after the common ones and before render,
    // so what it sets is still part of the rendered document.
    preencheProprios();
    return render();
}

TFicha_InterSUSPac::TFicha_InterSUSPac() : TFolhaInternamentoSUS(QStringLiteral("Ficha_InterSUSPac"))
{
    using report::px;
    // Width of the page in screen units. The label helper takes such units and the shapes take
    // px() values, so dividing by px(1) lets both work from the same figure.
    const qreal largura = page.contentWidth() / px(1);
    qreal y = 0;
    for (const char* caixa : {"HDA", "Exame Físico Geral:", "Cabeça / Pescoço:", "Aparelho Cardio Vascular:",
                              "Aparelho Respiratório:", "Abdômen:", "Genitália:", "Extremidades:",
                              "D I A G N Ó S T I C O", "C I R U R G I A    P R O P O S T A"}) {
        // The first box is 110 high and the other nine 44, each followed by a gap of 4. The cursor
        // therefore ends at 114 + 9 * 48 = 546 and the signature caption lands at 576, inside the
        // body's 600; one more box would push it out.
        const qreal h = QLatin1String(caixa) == QLatin1String("HDA") ? 110 : 44;
        corpo_->add<report::Shape>(QRectF(0, px(y), px(largura), px(h)), report::ShapeType::Rectangle);
        controles_.rotulo(corpo_, 3, y + 2, largura - 6, QString::fromUtf8(caixa));
        y += h + 4;
    }
    controles_.rotulo(corpo_, 420, y + 30, 300, QStringLiteral("Ass. Paciente"));
}

TFicha_InterSUSPac1::TFicha_InterSUSPac1() : TFolhaInternamentoSUS(QStringLiteral("Ficha_InterSUSPac1"))
{
    using report::px;
    ControlesFicha& c = controles_;
    const QFont texto = report::font(QStringLiteral("Arial"), 9);
    qreal y = 6;
    // Writes one row of the term at the cursor and moves the cursor down 14. It returns the label
    // so that the caller can turn on wrapping or keep the pointer.
    const auto linha = [&](const QString& s, bool negrito = false) {
        report::Label* l = c.rotulo(corpo_, 0, y, 720, s);
        l->font = negrito ? report::font(QStringLiteral("Arial"), 9, report::Bold) : texto;
        y += 14;
        return l;
    };
    linha(QStringLiteral("TERMO DE RESPONSABILIDADE DO PACIENTE ACIMA IDENTIFICADO"), true);
    linha(QStringLiteral("AUTORIZAÇÃO DE OPERAÇÃO E TRATAMENTO"), true);
    y += 6;
    linha(QStringLiteral("Declaro consentir em ser submetido(a) a quaisquer tratamento clínicos  e "));
    linha(QStringLiteral("cirúrgicos, incluindo amputações, biópsias, exames diversos, anestesias,"));
    linha(QStringLiteral("transfusões e demais terapêuticas  que forem  necessárias  ou  prudentes"));
    linha(QStringLiteral("para meu tratamento."));
    y += 6;
    linha(QStringLiteral("Declaro, que fui informado da possibilidade de efetuar qualquer elogio e/ou reclamação, "
                         "devendo dirigir-me ao Serviço Social localizado no Ambulatório desta Instituição."))
        ->wordWrap = true;
    // The sentence above wraps, but linha moved the cursor by a single row; these 14 units leave
    // room for its second row.
    y += 14;
    LocalData1 = linha(QString());
    LocalData1->name = QStringLiteral("LocalData1");
    y += 20;
    linha(QStringLiteral("Ass. ____________________________________"));
    y += 20;
    linha(QStringLiteral("RESPONSÁVEL PELO PACIENTE"), true);
    // Two labels share this row, so they are placed without linha and the cursor is advanced by
    // hand after both.
    c.rotulo(corpo_, 0, y, 30, QStringLiteral("Eu, "))->font = texto;
    c.valor(corpo_, 24, y, 500, "RESPONSAVEL");
    y += 14;
    linha(QStringLiteral("Declaro ser responsável pelo paciente corretamente acima identificado e"));
    linha(QStringLiteral("que estou ciente da Autorização de Operação e Tratamento."));
    y += 14;
    LocalData2 = linha(QString());
    LocalData2->name = QStringLiteral("LocalData2");
    y += 20;
    linha(QStringLiteral("Ass. ____________________________________"));
}

QString LocalDataInterSUSPac1(const QDate& admissao)
{
    // The parameter is printed as it is stored, while the company's city is trimmed and
    // capitalised: with no parameter, " Recife " gives "RECIFE, " followed by the date.
    QString cidade = impint::parametro("CidadeFichaInterSUSPac1");
    if (cidade.isEmpty())
        cidade = impint::campo(Dados->Empresas, "CIDADE").trimmed().toUpper();
    return cidade + QStringLiteral(", ") + impint::dataPorExtenso(admissao);
}

void TFicha_InterSUSPac1::preencheProprios()
{
    controles_.poe("RESPONSAVEL", impint::campo(Dados->CPS1, "RESPONSAVEL"));
    // The line is composed once and used for both signatures, the patient's and the responsible
    // person's, so the two cannot differ.
    const QString linha = LocalDataInterSUSPac1(impint::valorDe(Dados->CPS1, "A_DATAFAT").toDate());
    LocalData1->caption = linha;
    LocalData2->caption = linha;
}

TFicha_InterSUSPac& FichaInterSUSPac()
{
    return FormaUnica<TFicha_InterSUSPac>();
}

TFicha_InterSUSPac1& FichaInterSUSPac1()
{
    return FormaUnica<TFicha_InterSUSPac1>();
}

void ImprimeInterSUSPac(int codigocps, bool direto)
{
    ImprimeFichaDoAtendimento(codigocps, FichaInterSUSPac(), true, direto);
}

bool FichaAcompanhamentoNaFolhaSUS()
{
    // The comparison is exact: a lower-case "s" or an empty parameter leaves the switch off.
    return impint::parametro("InstFichaAcompanhamentoSUS") == QLatin1String("S");
}

void ImprimeFichaAcompanhamentoSUS(int codigocps, bool direto)
{
    // The attendance is positioned first because exigeEspecialidade receives no code and depends
    // on the current one. If positioning fails, the function ends without printing.
    if (!impint::posicionaAtendimento(codigocps))
        return;
    impint::exigeEspecialidade();
    ImprimeInterSUSPac(codigocps, direto);
}

void ImprimeInterSUSPac1(int codigocps, bool direto, bool exigeCremeb)
{
    if (!impint::posicionaAtendimento(codigocps))
        return;
    // A field holding nothing but spaces counts as empty. No return follows the refusal, so it is
    // refuse itself that has to end the call before the sheet is prepared.
    if (exigeCremeb && impint::campo(Dados->CPS1, "SOLCREMEB").trimmed().isEmpty())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Não é possivel a Impressão sem o CREMEB do Solicitante\r"
                                                      "     Favor Preencher o Campo CREMEB do Solicitante    "));
    TFicha_InterSUSPac1& f = FichaInterSUSPac1();
    // The sheet must be filled again for the attendance just positioned before it is shown or
    // printed.
    f.Prepara();
    MostraImpressaoInternacao(f, direto);
}
