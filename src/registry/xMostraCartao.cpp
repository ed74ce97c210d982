/*
 * Lays out three printed patient sheets in code and fills them from the shared patient and company
 * datasets. The constructors fix the page, add the bands and labels, and store pairs of value
 * label and column name. Prepara later reads those columns into the labels, sets the computed
 * captions and the logo, and ends with render. The datasets must therefore stand on the wanted
 * patient and company before Prepara is called. Framed boxes, logo, name choice and the filling
 * loop are shared helpers of the three classes.
 */
#include "registry/xMostraCartao.h"

#include <QDate>
#include <QImage>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Shape.h"
#include "platform/report/SystemData.h"
#include "platform/report/Units.h"
#include "registry/xCamposImpressos.h"

namespace {
namespace WS_UNIDADE {

// A numbered box of the sheets: its caption above, its value below, framed.
struct Caixas {
    // The band that receives the labels; it must be set before poe is called, and is only borrowed
    // here.
    report::Band* banda;
    // Adds three labels: caption, value and an empty one that carries the frame. The value label
    // is returned so the caller can fill it later; a caller that drops it gets a box that stays
    // blank. With the default height 11 the value starts at y + 4.5 and is 6 high, ending 0.5
    // above the frame's lower edge; with height 8 it is 3 high.
    report::Label* poe(qreal x, qreal y, qreal w, const QString& titulo, qreal altura = 11)
    {
        auto* t = banda->addLabel(QRectF(x + 1, y + 0.5, w - 2, 4), titulo);
        t->font = report::font(QStringLiteral("Arial"), 6);
        auto* v = banda->addLabel(QRectF(x + 1, y + 4.5, w - 2, altura - 5), {});
        v->font = report::font(QStringLiteral("Arial"), 9, report::Bold);
        // The value label is named after the caption, so boxes with equal captions, such as the
        // three "US" ones, share a name.
        v->name = titulo;
        auto* moldura = banda->addLabel(QRectF(x, y, w, altura), {});
        moldura->frame.setAll(true);
        return v;
    }
};

// Gives a null image when the company dataset is missing, closed or empty, when it has no LOGO
// column, or when the bytes are not a picture Qt can decode.
QImage logoEmpresa()
{
    if (Dados && Dados->Empresas && Dados->Empresas->active() && !Dados->Empresas->isEmpty())
        if (db::Field* f = Dados->Empresas->findField(QStringLiteral("LOGO")))
            return QImage::fromData(f->asBytes());
    return {};
}

// Only reserves the place: the image is loaded by Prepara, which finds this control again by its
// type, since no pointer to it is kept.
report::Picture* logo(report::Band* b, const QRectF& g)
{
    auto* p = b->add<report::Picture>(g);
    p->name = QStringLiteral("LOGO");
    p->stretch = true;
    p->keepRatio = true;
    return p;
}

// APELIDO takes precedence over A_NOME. One made up of blanks counts as missing, but a filled one
// is returned untrimmed.
QString nomeDoPaciente()
{
    const QString apelido = CampoPacienteImpresso("APELIDO");
    return apelido.trimmed().isEmpty() ? CampoPacienteImpresso("A_NOME") : apelido;
}

// The reader function decides the source, patient or company, so one loop serves both lists. The
// pairs hold bare pointers to column names, which is sound for string literals; a name built at
// run time would have to outlive the report.
void preenche(const std::vector<std::pair<report::Label*, const char*>>& lista, QString (*leitor)(const char*))
{
    for (const auto& [rotulo, coluna] : lista)
        rotulo->caption = leitor(coluna);
}

}  // namespace WS_UNIDADE
}  // namespace

QString TextoCivilCartao(const QString& civil)
{
    static const char* const textos[] = {"1-Solteiro(a)", "2-Casado(a)", "3-Viuvo(a)", "4-Separação Judicial",
                                         "5-Outros"};
    const QString c = civil.trimmed();
    // The length is tested first, so c[0] is not read from an empty string, and "12" is rejected
    // rather than taken as "1".
    if (c.size() != 1 || c[0] < QLatin1Char('1') || c[0] > QLatin1Char('5'))
        return {};
    // The digit's distance from '1' is the index: "2" gives 1 and so "2-Casado(a)". The table
    // holds UTF-8 because of the accents in "4-Separação Judicial".
    return QString::fromUtf8(textos[c[0].unicode() - '1']);
}

// ---------------------------------------------------------------- TMostraCartao

TMostraCartao::TMostraCartao()
{
    namespace d = WS_UNIDADE;
    title = QStringLiteral("Cartão de Identificação");
    page.setCustomSize(148, 210);
    page.margins = {8, 8, 8, 8};
    // Read after page size and margins are set, because the widths below are derived from it.
    const qreal w = page.contentWidth();
    report::Band* cab = addBand(report::BandType::PageHeader, 40);
    d::logo(cab, QRectF(0, 0, 28, 24));
    // The line runs from x to the right edge, w - x wide. The default x of 30 clears the logo,
    // which is 28 wide; the header's values start at 44, to the right of their captions on the
    // same y.
    const auto linha = [&](report::Band* b, qreal y, const QString& texto, int tamanho = 8, int estilo = report::Regular,
                           qreal x = 30) {
        auto* l = b->addLabel(QRectF(x, y, w - x, 4.5), texto);
        l->font = report::font(QStringLiteral("Arial"), tamanho, estilo);
        return l;
    };
    pacientes_.clear();
    // A local list, unlike pacientes_: the beforePrint hook below keeps its own copy, because this
    // one ends with the constructor.
    std::vector<std::pair<report::Label*, const char*>> empresa;
    empresa.push_back({linha(cab, 0, {}, 9, report::Bold), "MENSCART"});
    linha(cab, 5, QStringLiteral("Endereço:"), 7);
    empresa.push_back({linha(cab, 5, {}, 7, report::Regular, 44), "ENDERECO"});
    linha(cab, 9.5, QStringLiteral("Cidade..:"), 7);
    empresa.push_back({linha(cab, 9.5, {}, 7, report::Regular, 44), "CIDADE"});
    linha(cab, 14, QStringLiteral("CNPJ:"), 7);
    empresa.push_back({linha(cab, 14, {}, 7, report::Regular, 44), "CNPJ"});
    linha(cab, 18.5, QStringLiteral("Telefone:"), 7);
    empresa.push_back({linha(cab, 18.5, {}, 7, report::Regular, 44), "TELEFONE"});
    linha(cab, 23, QStringLiteral("e-mail..."), 7);
    empresa.push_back({linha(cab, 23, {}, 7, report::Regular, 44), "EMAIL"});
    // Starts at x 0 instead of 30, so that centring works over the full width.
    auto* titulo = linha(cab, 31, QStringLiteral("Cartão de Identificação"), 12, report::Bold, 0);
    titulo->alignment = Qt::AlignHCenter;

    report::Band* t = addBand(report::BandType::Title, 150);
    d::Caixas c{t};
    w_Empresa = c.poe(0, 0, w, QStringLiteral("US de Emissão"));
    pacientes_.push_back({c.poe(0, 12, w / 2, QStringLiteral("Nº da Matricula")), "MATRICULA"});
    pacientes_.push_back({c.poe(w / 2, 12, w / 2, QStringLiteral("nº do Prontuário ou Fada")), "CODIGOPAC"});
    pacientes_.push_back({c.poe(0, 24, w / 2, QStringLiteral("Senha acesso WEB")), "SENHA"});
    // The returned label is dropped, so this box prints with its caption only, as do the "US" and
    // "Nº" boxes further down.
    c.poe(w / 2, 24, w / 2, QStringLiteral("US de Vinculação"));
    pacientes_.push_back({c.poe(0, 36, w, QStringLiteral("Nome")), "A_NOME"});
    linha(t, 49, QStringLiteral("OUTROS PRONTUÁRIOS OU FADA"), 7, report::Bold, 0);
    // Each third of the width holds two boxes of w / 6: for i = 1 they start at w / 3 and w / 2.
    for (int i = 0; i < 3; ++i) {
        c.poe(i * w / 3, 54, w / 6, QStringLiteral("US"), 8);
        c.poe(i * w / 3 + w / 6, 54, w / 6, QStringLiteral("Nº"), 8);
    }
    linha(t, 64, QStringLiteral("OBS: APRESENTE ESTE CARTÃO NO SEU COMPARECIMENTO A US. COMPAREÇA"), 6, report::Bold, 0);
    linha(t, 68, QStringLiteral("NO HORÁRIO MARCADO. CONSULTA ODONTOLOGICA TRAZER ESCOVA DENTAL."), 6, report::Bold, 0);
    const char* colunas[] = {"DATA", "US", "MÉDICO", "HORA", "RUBRICA", "Nº SALA"};
    // Shares of the width for the six columns above, in the same order. They add up to 1, so the
    // grid ends at the right edge; changing one means adjusting another.
    const qreal larg[] = {0.16, 0.14, 0.3, 0.12, 0.16, 0.12};
    qreal x = 0;
    for (int i = 0; i < 6; ++i) {
        auto* h = t->addLabel(QRectF(x, 74, w * larg[i], 5), QString::fromUtf8(colunas[i]));
        h->font = report::font(QStringLiteral("Arial"), 7, report::Bold);
        h->frame.setAll(true);
        h->alignment = Qt::AlignHCenter;
        // Twelve blank framed cells under each heading. The last starts at 79 + 11 * 5.5 = 139.5
        // and ends at 145, inside the band's 150; a thirteenth row would pass it.
        for (int r = 0; r < 12; ++r)
            t->addLabel(QRectF(x, 79 + r * 5.5, w * larg[i], 5.5), {})->frame.setAll(true);
        x += w * larg[i];
    }
    report::Band* rod = addBand(report::BandType::PageFooter, 6);
    rod->add<report::SystemData>(QRectF(0, 0, 60, 5), report::SystemKind::DateTime);
    w_Operador = rod->addLabel(QRectF(w - 60, 0, 60, 5), {});
    w_Operador->alignment = Qt::AlignRight;
    // The company lines of the header are filled by this hook, not in Prepara. The list is
    // captured by value, and its label pointers refer to controls held by this report's bands.
    beforePrint = [this, empresa](report::Report&, bool&) {
        WS_UNIDADE::preenche(empresa, CampoEmpresaImpresso);
    };
}

// Captions and logo have to be in place before render, which therefore comes last.
void TMostraCartao::Prepara()
{
    namespace d = WS_UNIDADE;
    d::preenche(pacientes_, CampoPacienteImpresso);
    w_Empresa->caption = CampoEmpresaImpresso("RAZAOSOCIAL");
    // Prints operator 0 when the shared data module does not exist.
    w_Operador->caption = QStringLiteral("Operador: ") + QString::number(Dados ? Dados->UsuarioLogado() : 0);
    if (auto* l = band(report::BandType::PageHeader))
        for (const auto& c : l->controls())
            if (auto* p = dynamic_cast<report::Picture*>(c.get()))
                p->image = d::logoEmpresa();
    render();
}

// ---------------------------------------------------------------- TMostraCartao1

TMostraCartao1::TMostraCartao1()
{
    namespace d = WS_UNIDADE;
    title = QStringLiteral("Ficha de Identificação");
    page.setPaper(report::Paper::A4);
    page.margins = {10, 10, 10, 10};
    const qreal w = page.contentWidth();
    report::Band* b = addBand(report::BandType::Title, 200);
    d::logo(b, QRectF(0, 0, 30, 22));
    auto* sec = b->addLabel(QRectF(32, 2, w - 32, 6), QStringLiteral("SECRETARIA MUNICIPAL DE SAÚDE"));
    sec->font = report::font(QStringLiteral("Arial"), 11, report::Bold);
    auto* tit = b->addLabel(QRectF(0, 24, w, 7), QStringLiteral("F I C H A     D E    I D E N T I F I C A Ç Ã O"));
    tit->font = report::font(QStringLiteral("Arial"), 13, report::Bold);
    tit->alignment = Qt::AlignHCenter;
    d::Caixas c{b};
    // The running top of the current row. Boxes are 11 high and rows advance by 12, which leaves a
    // gap of 1. The last row starts at 142 and, being 16 high, ends at 158, within the band's 200.
    qreal y = 34;
    w_Empresa = c.poe(0, y, w, QStringLiteral("01.UNIDADE DE SAÚDE"));
    y += 12;
    pacientes_.push_back({c.poe(0, y, w / 2, QStringLiteral("02. DISTRITO SANITÁRIO")), "PLANO"});
    pacientes_.push_back({c.poe(w / 2, y, w / 2, QStringLiteral("03. MATRICULA PREVIDENCIÁRIA")), "CARTAO"});
    y += 12;
    c.poe(0, y, w / 2, QStringLiteral("04. Nº DA MATRÍCULA"));
    pacientes_.push_back({c.poe(w / 2, y, w / 2, QStringLiteral("05. PROTUÁRIO FAMILIAR")), "MATRICULA"});
    y += 12;
    // Kept in a member instead of pacientes_ because its text is chosen between two columns in
    // Prepara; w_Civil and w_Data are also computed there.
    W_NOME = c.poe(0, y, w, QStringLiteral("06.NOME DO PACIENTE"));
    y += 12;
    pacientes_.push_back({c.poe(0, y, w, QStringLiteral("07.NOME DO PAI")), "PAI"});
    y += 12;
    pacientes_.push_back({c.poe(0, y, w, QStringLiteral("08.NOME DA MÃE")), "MAE"});
    y += 12;
    pacientes_.push_back({c.poe(0, y, w / 4, QStringLiteral("09. DATA DE NASCIMENTO")), "NASC"});
    pacientes_.push_back({c.poe(w / 4, y, w / 4, QStringLiteral("10. SEXO")), "SEXO"});
    w_Civil = c.poe(w / 2, y, w / 4, QStringLiteral("11. ESTADO CIVIL"));
    pacientes_.push_back({c.poe(3 * w / 4, y, w / 4, QStringLiteral("12. NATURALIDADE")), "NATURALIDADE"});
    y += 12;
    // The shares 0.65 and 0.35 fill the row together; the second box starts where the first one
    // ends.
    pacientes_.push_back({c.poe(0, y, w * 0.65, QStringLiteral("13. LOCAL DE TRABALHO")), "TRABALHO1"});
    pacientes_.push_back({c.poe(w * 0.65, y, w * 0.35, QStringLiteral("SENHA WEB - PRONTUÁRIO")), "SENHA"});
    y += 12;
    pacientes_.push_back({c.poe(0, y, w, QStringLiteral("14. NOME DO RESPOSÁVEL PELO PACIENTE")), "SEGURADO"});
    y += 12;
    w_Data = c.poe(0, y, w / 4, QStringLiteral("DATA"), 16);
    c.poe(w / 4, y, 3 * w / 4, QStringLiteral("ASSINATURA DO FUNCIONÁRIO"), 16);
}

void TMostraCartao1::Prepara()
{
    namespace d = WS_UNIDADE;
    d::preenche(pacientes_, CampoPacienteImpresso);
    w_Empresa->caption = CampoEmpresaImpresso("RAZAOSOCIAL");
    W_NOME->caption = d::nomeDoPaciente();
    // The stored digit is turned into its text; a value outside 1 to 5 leaves the box empty.
    w_Civil->caption = TextoCivilCartao(CampoPacienteImpresso("CIVIL"));
    // The day of printing by the workstation's clock, not a date from the patient's record.
    w_Data->caption = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    for (const auto& c : band(report::BandType::Title)->controls())
        if (auto* p = dynamic_cast<report::Picture*>(c.get()))
            p->image = d::logoEmpresa();
    render();
}

// ---------------------------------------------------------------- TMostraCartaoPaciente

TMostraCartaoPaciente::TMostraCartaoPaciente()
    : ConvPlano(std::make_unique<db::DataSet>(Dados->conexoes().Fatura, Dados->conexoes().TransFatura))
{
    namespace d = WS_UNIDADE;
    // The query was bound to the main connection in the initializer list, so Dados must already
    // exist when this report is constructed. Only the SQL is set here; Prepara opens it once the
    // patient's plan is known.
    ConvPlano->setObjectName(QStringLiteral("ConvPlano"));
    ConvPlano->sql().setLines(
        {QStringLiteral("select codigo, descricao, observacao from convplano"), QStringLiteral("where convenio = :convenio")});
    title = QStringLiteral("Ficha de Identificação");
    page.setPaper(report::Paper::A4);
    page.margins = {10, 10, 10, 10};
    const qreal w = page.contentWidth();
    report::Band* b = addBand(report::BandType::Title, 230);
    d::logo(b, QRectF(0, 0, 30, 22));
    // Unlike the card's helper of the same name, this one takes an explicit width, since some
    // lines hold two caption and value pairs side by side.
    const auto linha = [&](qreal x, qreal y, qreal largura, const QString& texto, int tamanho = 8,
                           int estilo = report::Regular) {
        auto* l = b->addLabel(QRectF(x, y, largura, 4.5), texto);
        l->font = report::font(QStringLiteral("Arial"), tamanho, estilo);
        return l;
    };
    empresa_.push_back({linha(32, 0, w - 32, {}, 11, report::Bold), "RAZAOSOCIAL"});
    linha(32, 6, 18, QStringLiteral("Endereço:"));
    empresa_.push_back({linha(50, 6, w - 50, {}), "ENDERECO"});
    linha(32, 10.5, 18, QStringLiteral("Cidade..:"));
    empresa_.push_back({linha(50, 10.5, w - 50, {}), "CIDADE"});
    linha(32, 15, 18, QStringLiteral("CNPJ:"));
    empresa_.push_back({linha(50, 15, 60, {}), "CNPJ"});
    linha(112, 15, 18, QStringLiteral("Telefone:"));
    empresa_.push_back({linha(130, 15, 60, {}), "TELEFONE"});
    linha(32, 19.5, 18, QStringLiteral("E-mail..:"));
    empresa_.push_back({linha(50, 19.5, w - 50, {}), "EMAIL"});
    auto* tit = linha(0, 25, w, QStringLiteral("F I C H A     D E    I D E N T I F I C A Ç Ã O"), 13, report::Bold);
    tit->geometry.setHeight(7);
    tit->alignment = Qt::AlignHCenter;
    d::Caixas c{b};
    // Rows again advance by 12 for boxes 11 high. The last box row starts at 154, and the password
    // line at the bottom ends at 184.5, inside the band's 230.
    qreal y = 34;
    pacientes_.push_back({c.poe(0, y, w * 0.2, QStringLiteral("CÓDIGO")), "CODIGOPAC"});
    W_NOME = c.poe(w * 0.2, y, w * 0.8, QStringLiteral("NOME"));
    y += 12;
    // These two stay out of pacientes_ because the patient's row holds only codes for them;
    // Prepara looks up the names.
    w_Convenio = c.poe(0, y, w / 2, QStringLiteral("CONVÊNIO"));
    w_Plano = c.poe(w / 2, y, w / 2, QStringLiteral("PLANO"));
    y += 12;
    pacientes_.push_back({c.poe(0, y, w / 2, QStringLiteral("NOME DO PAI")), "PAI"});
    pacientes_.push_back({c.poe(w / 2, y, w / 2, QStringLiteral("NOME DA MÃE")), "MAE"});
    y += 12;
    pacientes_.push_back({c.poe(0, y, w / 4, QStringLiteral("CNS/MATRICULA")), "MATRICULA"});
    pacientes_.push_back({c.poe(w / 4, y, w / 4, QStringLiteral("DATA DE NASCIMENTO")), "NASC"});
    pacientes_.push_back({c.poe(w / 2, y, w / 4, QStringLiteral("SEXO")), "SEXO"});
    W_CIVIL = c.poe(3 * w / 4, y, w / 4, QStringLiteral("ESTADO CIVIL"));
    y += 12;
    pacientes_.push_back({c.poe(0, y, w / 3, QStringLiteral("NATURALIDADE")), "NATURALIDADE"});
    pacientes_.push_back({c.poe(w / 3, y, w / 3, QStringLiteral("13. LOCAL DE TRABALHO")), "TRABALHO1"});
    pacientes_.push_back({c.poe(2 * w / 3, y, w / 3, QStringLiteral("ESCOLARIDADE")), "ESCOLARIDADE"});
    y += 12;
    pacientes_.push_back({c.poe(0, y, w, QStringLiteral("14. NOME DO RESPOSÁVEL PELO PACIENTE")), "SEGURADO"});
    y += 12;
    pacientes_.push_back({c.poe(0, y, w / 2, QStringLiteral("RG")), "IDENTIDADE"});
    pacientes_.push_back({c.poe(w / 2, y, w / 2, QStringLiteral("CPF")), "A_CPF"});
    y += 12;
    pacientes_.push_back({c.poe(0, y, w * 0.6, QStringLiteral("Endereço")), "ENDERECO"});
    pacientes_.push_back({c.poe(w * 0.6, y, w * 0.4, QStringLiteral("Bairro")), "BAIRRO"});
    y += 12;
    pacientes_.push_back({c.poe(0, y, w * 0.5, QStringLiteral("Cidade")), "CIDADE"});
    pacientes_.push_back({c.poe(w * 0.5, y, w * 0.3, QStringLiteral("CEP")), "CEP"});
    pacientes_.push_back({c.poe(w * 0.8, y, w * 0.2, QStringLiteral("UF")), "UF"});
    y += 12;
    pacientes_.push_back({c.poe(0, y, w / 2, QStringLiteral("Telefone")), "TELEFONE"});
    pacientes_.push_back({c.poe(w / 2, y, w / 2, QStringLiteral("Celular")), "CELULAR"});
    y += 12;
    pacientes_.push_back({c.poe(0, y, w / 2, QStringLiteral("PROFISSÃO")), "TRABALHO"});
    pacientes_.push_back({c.poe(w / 2, y, w / 2, QStringLiteral("RAÇA/COR")), "RacaCorDescric"});
    // 14 instead of 12 leaves a gap of 3 between the last boxes and the unframed website lines.
    y += 14;
    linha(0, y, w, QStringLiteral("website para acompanhamento da condição do paciente"), 8, report::Bold);
    empresa_.push_back({linha(0, y + 5, w, {}, 9), "SITEBOLETIM"});
    linha(0, y + 12, 14, QStringLiteral("Senha:"), 9, report::Bold);
    pacientes_.push_back({linha(15, y + 12, 60, {}, 9, report::Bold), "SENHA"});
}

TMostraCartaoPaciente::~TMostraCartaoPaciente()
{
    // This body runs before ConvPlano is destroyed, and the base class is destroyed after it, so
    // the report no longer refers to a dataset when the query goes away.
    setDataSet(nullptr);
}

void TMostraCartaoPaciente::Prepara()
{
    namespace d = WS_UNIDADE;
    d::preenche(pacientes_, CampoPacienteImpresso);
    d::preenche(empresa_, CampoEmpresaImpresso);
    W_NOME->caption = d::nomeDoPaciente();
    W_CIVIL->caption = TextoCivilCartao(CampoPacienteImpresso("CIVIL"));
    // Cleared first, because the lookups below may find nothing; otherwise a reused report would
    // print the previous patient's plan.
    w_Convenio->caption.clear();
    w_Plano->caption.clear();
    const QString convenio = CampoPacienteImpresso("CONVENIO");
    if (Dados && Dados->Convenio && !convenio.isEmpty()) {
        // The shared list is opened on demand and left open. The locate that follows moves its
        // cursor for other users of that dataset too.
        if (!Dados->Convenio->active())
            Dados->Convenio->open();
        if (Dados->Convenio->locate(QStringLiteral("CONVENIO"), convenio.toInt()))
            w_Convenio->caption = CampoImpresso(Dados->Convenio, "A_NOME");
        // Closed before the parameter changes, so that open runs the query again with the new
        // value instead of keeping the previous plan's rows.
        ConvPlano->close();
        ConvPlano->param(QStringLiteral("CONVENIO")).setValue(convenio.toInt());
        ConvPlano->open();
        const QString plano = CampoPacienteImpresso("CONVPLANO");
        // A patient without a product code, or with one not among this plan's rows, keeps the
        // empty caption.
        if (!plano.isEmpty() && ConvPlano->locate(QStringLiteral("CODIGO"), plano.toInt()))
            w_Plano->caption = CampoImpresso(ConvPlano.get(), "DESCRICAO");
    }
    for (const auto& c : band(report::BandType::Title)->controls())
        if (auto* p = dynamic_cast<report::Picture*>(c.get()))
            p->image = d::logoEmpresa();
    render();
}
