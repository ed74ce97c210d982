/*
 * Lays out and fills the printed medical report. The constructor places the bands and named labels
 * once; Prepara then reads one report, applies the settings of the "relatorios" section, fills the
 * labels and collects the texts in textos_. During printing needData hands those texts one by one
 * to the detail band, and the beforePrint hooks use the flags Prepara left. Prepara must therefore
 * have returned true before the report is run, and can be called again on the same object for
 * another report.
 */
#include "billing/extratos/xImpLaudo2.h"

#include <QDate>
#include <QDateTime>
#include <QVariantMap>

#include "core/globalpac.h"
#include "data/xDados.h"
#include "data/xLeitoNoMomento.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/RichText.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// Layout switches come from the "relatorios" section of IniUser; a missing key gives `padrao`,
// which is empty unless passed. Tests against a fixed text below therefore also decide what a
// missing setting means.
QString relatorios(const char* chave, const QString& padrao = {})
{
    return util::readString(IniUser, "relatorios", chave, padrao);
}

// The lines of the alternative header, from another ini file than the layout switches.
QString cabecalho(const char* chave) { return util::readString(IniConfig, "cabecalho", chave); }

// A column that is absent gives empty text, so an empty row can be read like a full one.
QString texto(const QVariantMap& r, const char* coluna) { return r.value(QString::fromLatin1(coluna)).toString(); }

// The company of the header: the current one, or company 1 when none is current (read, not
// switched to, so nothing shared changes for the print).
QVariantMap empresa()
{
    QVariantMap r;
    db::DataSet* e = Dados ? Dados->Empresas : nullptr;
    // Dados, its data set and the current row are each checked first, since the report may be made
    // with no company open.
    if (e && e->active() && !e->isEmpty()) {
        for (const char* c : {"RAZAOSOCIAL", "ENDERECO", "CIDADE", "UF", "CNPJ", "TELEFONE", "HTML1", "LOGO"})
            r.insert(QString::fromLatin1(c), e->field(QString::fromLatin1(c)).value());
        return r;
    }
    // Asks for the same columns as the loop above, so callers need not know where the row came
    // from. A column added to one list belongs in the other too.
    return impint::linha(QStringLiteral("SELECT RAZAOSOCIAL, ENDERECO, CIDADE, UF, CNPJ, TELEFONE, HTML1, LOGO "
                                        "FROM EMPRESAS WHERE CODIGO = :CODIGO"),
                         {{QStringLiteral("CODIGO"), 1}});
}

}  // namespace WS_UNIDADE
}  // namespace

// Positions are given in layout pixels and converted by px. Labels are registered under a name in
// controles_, and the later steps reach them through that name, so a renamed label must be renamed
// there as well.
TImpLaudo2::TImpLaudo2()
{
    using report::px;
    title = QStringLiteral("Relatório do TREVANO - ImpLaudo2");
    page.setPaper(report::Paper::A4);
    page.margins = {10, 8, 10, 8};
    printIfEmpty = false;
    footerOnLastPage = true;
    previewMinimizeButton = false;
    ControlesFicha& c = controles_;

    Titulo = addBand(report::BandType::PageHeader, px(92));
    Titulo->name = QStringLiteral("Titulo");
    logo_ = Titulo->add<report::Picture>(QRectF(0, 0, px(70), px(56)));
    logo_->name = QStringLiteral("Logo");
    logo_->stretch = true;
    logo_->keepRatio = true;
    c.valor(Titulo, 80, 0, 520, "RAZAOSOCIAL")->font = report::font(QStringLiteral("Arial"), 11, report::Bold);
    c.rotulo(Titulo, 80, 16, 64, QStringLiteral("Endereço:"), "ENDERECO_ROTULO");
    c.valor(Titulo, 145, 16, 550, "ENDERECO");
    c.rotulo(Titulo, 80, 30, 64, QStringLiteral("Cidade..:"), "CIDADE_ROTULO");
    c.valor(Titulo, 145, 30, 300, "CIDADE");
    c.rotulo(Titulo, 507, 30, 66, QStringLiteral("CNPJ:"), "CNPJ_ROTULO");
    c.valor(Titulo, 575, 30, 120, "CNPJ");
    c.rotulo(Titulo, 240, 44, 66, QStringLiteral("Internet:"), "INTERNET_ROTULO");
    c.valor(Titulo, 307, 44, 200, "INTERNET");
    c.rotulo(Titulo, 507, 44, 66, QStringLiteral("Telefone:"), "TELEFONE_ROTULO");
    c.valor(Titulo, 575, 44, 120, "TELEFONE");
    c.rotulo(Titulo, 690, 0, 10, QStringLiteral("*"), "ASTERISCO");
    // The ALT_ labels lie over the ordinary header lines; preencheCabecalho enables one set and
    // disables the other.
    c.valor(Titulo, 73, 0, 520, "ALT_RAZAO")->font = report::font(QStringLiteral("Arial"), 11, report::Bold);
    c.valor(Titulo, 139, 16, 550, "ALT_MATRIZ");
    c.valor(Titulo, 139, 30, 550, "ALT_FILIAL");
    c.valor(Titulo, 139, 44, 550, "ALT_INTERNET");
    c.valor(Titulo, 76, 58, 550, "ALT_EMAIL");
    report::Label* titulo = c.valor(Titulo, 0, 55, 700, "TITULO");
    titulo->font = report::font(QStringLiteral("Arial"), 12, report::Bold);
    titulo->alignment = Qt::AlignHCenter;
    linhaTitulo_ = Titulo->add<report::Shape>(QRectF(px(75), px(54), px(622), 0.2), report::ShapeType::HorizontalLine);

    // The patient block is a band of its own below the header, so that each can be left out from
    // page two on independently.
    ChildBand1 = Titulo->addChild(px(96));
    ChildBand1->name = QStringLiteral("ChildBand1");
    linhaSuperior_ = ChildBand1->add<report::Shape>(QRectF(0, px(1), px(700), 0.2), report::ShapeType::HorizontalLine);
    c.rotulo(ChildBand1, 1, 4, 108, QStringLiteral("Paciente...........:"));
    c.valor(ChildBand1, 110, 4, 360, "PACIENTE");
    c.rotulo(ChildBand1, 480, 4, 44, QString(), "IDADE_ROTULO");
    c.valor(ChildBand1, 526, 4, 80, "IDADE");
    c.rotulo(ChildBand1, 1, 18, 108, QStringLiteral("Convênio.........:"));
    c.valor(ChildBand1, 110, 18, 360, "CONVENIO");
    c.rotulo(ChildBand1, 480, 18, 64, QStringLiteral("Identidade:"));
    c.valor(ChildBand1, 546, 18, 154, "IDENTIDADE");
    c.rotulo(ChildBand1, 1, 32, 108, QStringLiteral("Data do Exame:"));
    c.valor(ChildBand1, 110, 32, 120, "DATAEXAME");
    c.valor(ChildBand1, 240, 32, 200, "FILMES");
    c.rotulo(ChildBand1, 480, 32, 56, QStringLiteral("Registro:"), "REGISTRO_ROTULO");
    c.valor(ChildBand1, 538, 32, 160, "CHAPA");
    c.rotulo(ChildBand1, 1, 46, 108, QString(), "SOLICITANTE_ROTULO");
    c.rotulo(ChildBand1, 110, 46, 36, QStringLiteral("Dr(a):"), "DRA_ROTULO");
    c.valor(ChildBand1, 148, 46, 250, "NOMEMEDICO");
    c.rotulo(ChildBand1, 400, 46, 30, QStringLiteral("CRM:"), "CRM_ROTULO");
    c.valor(ChildBand1, 432, 46, 100, "SOLCREMEB");
    c.rotulo(ChildBand1, 1, 60, 70, QStringLiteral("Cód. Laudo:"));
    c.valor(ChildBand1, 72, 60, 100, "CODIGOCPS");
    c.rotulo(ChildBand1, 200, 60, 30, QStringLiteral("CPS:"));
    c.valor(ChildBand1, 232, 60, 100, "NUMEROORIGEM");
    c.rotulo(ChildBand1, 1, 74, 108, QString(), "LEITO_ROTULO");
    c.valor(ChildBand1, 110, 74, 400, "LEITO");
    // A small mark naming the layout; its text is set here once and Prepara does not touch it.
    c.valor(ChildBand1, 620, 80, 80, "FORMULARIO")->caption = QStringLiteral("ImpLaudo2");
    Valor(QStringLiteral("FORMULARIO"))->font = report::font(QStringLiteral("Arial"), 5);
    linhaInferior_ = ChildBand1->add<report::Shape>(QRectF(0, px(92), px(700), 0.2), report::ShapeType::HorizontalLine);

    DetailBand1 = addBand(report::BandType::Detail, px(20));
    DetailBand1->name = QStringLiteral("DetailBand1");
    texto_ = DetailBand1->add<report::RichText>(QRectF(0, px(2), px(700), px(16)));
    // The band starts with room for about one line; the text field stretches to the length of its
    // content.
    texto_->autoStretch = true;
    texto_->font = report::font(QStringLiteral("Arial"), 10);

    // Draws the signature line at y and three centred labels below it, 14 apart and starting 2
    // under the line: y = 56 puts them at 58, 72 and 86. Each band passes its own label names,
    // because both blocks exist at once and are filled separately.
    const auto assinatura = [&](report::Band* b, qreal y, const char* nome, const char* cargo, const char* conselho) {
        b->add<report::Shape>(QRectF(px(200), px(y), px(300), 0.2), report::ShapeType::HorizontalLine);
        for (auto [linha, n] : {std::pair{0, nome}, std::pair{1, cargo}, std::pair{2, conselho}})
            c.valor(b, 150, y + 2 + 14 * linha, 400, n)->alignment = Qt::AlignHCenter;
    };
    // Signature block printed once, after the last text.
    QRBand3 = addBand(report::BandType::Summary, px(110));
    QRBand3->name = QStringLiteral("QRBand3");
    Assinatura = QRBand3->add<report::Picture>(QRectF(px(250), px(4), px(200), px(50)));
    Assinatura->name = QStringLiteral("Assinatura");
    Assinatura->stretch = true;
    Assinatura->keepRatio = true;
    assinatura(QRBand3, 56, "w_Medico", "w_Titulo", "w_Conselho");

    // The same signature as a page footer, for reports signed on each page. It starts disabled;
    // Prepara enables either this band or QRBand3.
    QRBand1 = addBand(report::BandType::PageFooter, px(50));
    QRBand1->name = QStringLiteral("QRBand1");
    QRBand1->enabled = false;
    assinatura(QRBand1, 4, "w_MedicoPagina", "w_TituloPagina", "w_ConselhoPagina");

    // The footer object adds its band to this report; Prepara refills it and switches the band on
    // or off.
    rodape_ = std::make_unique<RodapeInternacao>(*this, QStringLiteral("ImpLaudo2"));
    w_Rodape = rodape_->Banda;
    w_Rodape->name = QStringLiteral("w_Rodape");

    // The hooks read the flags when a page is printed, so Prepara only has to set them and can
    // change them between prints.
    Titulo->beforePrint = [this](report::Band&, bool& imprime) {
        // From the second page on the header and the patient block give their room to the text.
        if (soPrimeiraPagina_ && pageNumber() > 1)
            imprime = false;
    };
    ChildBand1->beforePrint = [this](report::Band&, bool& imprime) {
        if (pacienteSoNoInicio_ && pageNumber() > 1)
            imprime = false;
    };
    // Supplies one text per detail band and answers false when none is left: with two texts the
    // answers are true, true, false.
    needData = [this](report::Report&) {
        if (proximo_ >= textos_.size())
            return false;
        texto_->setContent(textos_[proximo_++]);
        return true;
    };
    // Back to the first text at the start of each run, so a preview followed by a print gives the
    // whole report both times.
    beforePrint = [this](report::Report&, bool&) { proximo_ = 0; };
}

TImpLaudo2::~TImpLaudo2() = default;

// Chooses between the company's own header and the alternative one from the ini file, with or
// without logo. Positions and enabled states are set in both directions, because the object may
// have printed another variant before.
void TImpLaudo2::preencheCabecalho()
{
    namespace d = WS_UNIDADE;
    const QVariantMap e = d::empresa();
    ControlesFicha& k = controles_;
    // Only "NAO", in capitals or not, drops the logo; a missing setting keeps it.
    const bool comLogo = d::relatorios("logomarca").toUpper() != QLatin1String("NAO");
    // Cleared first, so the logo of an earlier print cannot remain when the company has none.
    logo_->clear();
    logo_->enabled = comLogo;
    if (comLogo)
        logo_->loadFromData(e.value(QStringLiteral("LOGO")).toByteArray());
    // Without the logo the header starts at the left margin.
    const auto move = [&](const char* nome, qreal comX, qreal semX) {
        // Sets an absolute left edge from one of two fixed values instead of shifting by an
        // amount, so repeated prints do not drift. ENDERECO, for example, lies at 145 with the
        // logo and at 65 without.
        Valor(QString::fromLatin1(nome))->geometry.moveLeft(report::px(comLogo ? comX : semX));
    };
    move("RAZAOSOCIAL", 80, 1);
    move("ENDERECO_ROTULO", 80, 1);
    move("CIDADE_ROTULO", 80, 1);
    move("ENDERECO", 145, 65);
    move("CIDADE", 145, 65);
    move("INTERNET_ROTULO", 240, 160);
    move("INTERNET", 307, 227);
    move("TELEFONE_ROTULO", 507, 470);
    move("TELEFONE", 575, 538);
    move("CNPJ_ROTULO", 507, 470);
    move("CNPJ", 575, 538);
    move("ALT_RAZAO", 73, 1);
    move("ALT_MATRIZ", 139, 65);
    move("ALT_FILIAL", 139, 65);
    move("ALT_INTERNET", 139, 65);
    move("ALT_EMAIL", 76, 1);
    linhaTitulo_->geometry.moveLeft(report::px(comLogo ? 75 : 1));
    // The line gets longer as it starts further left, so its right end hardly moves: 75 + 622 =
    // 697 and 1 + 697 = 698.
    linhaTitulo_->geometry.setWidth(report::px(comLogo ? 622 : 697));

    const QString razao = d::cabecalho("razao"), matriz = d::cabecalho("matriz"), filial = d::cabecalho("filial"),
                  internet = d::cabecalho("internet");
    // The alternative header needs all four lines; with one missing, the company's header is
    // printed. The e-mail does not count for this choice.
    const bool alternativo = !razao.isEmpty() && !matriz.isEmpty() && !filial.isEmpty() && !internet.isEmpty();
    for (const char* n : {"RAZAOSOCIAL", "ENDERECO_ROTULO", "ENDERECO", "CIDADE_ROTULO", "CIDADE", "CNPJ_ROTULO", "CNPJ",
                          "TELEFONE_ROTULO", "TELEFONE", "INTERNET_ROTULO", "INTERNET"})
        Valor(QString::fromLatin1(n))->enabled = !alternativo;
    for (const char* n : {"ALT_RAZAO", "ALT_MATRIZ", "ALT_FILIAL", "ALT_INTERNET", "ALT_EMAIL"})
        Valor(QString::fromLatin1(n))->enabled = alternativo;
    // Both sets of labels are filled whichever is shown; the enabled state set above decides what
    // is printed.
    k.poe("ALT_RAZAO", razao);
    k.poe("ALT_MATRIZ", QStringLiteral("Matriz..: ") + matriz);
    k.poe("ALT_FILIAL", QStringLiteral("Filial..: ") + filial);
    k.poe("ALT_INTERNET", QStringLiteral("Internet: ") + internet);
    k.poe("ALT_EMAIL", QStringLiteral("E-Mail: ") + d::cabecalho("email"));
    k.poe("RAZAOSOCIAL", d::texto(e, "RAZAOSOCIAL").trimmed());
    k.poe("ENDERECO", d::texto(e, "ENDERECO").trimmed());
    // City and state in one line, such as "Salvador/BA".
    k.poe("CIDADE", d::texto(e, "CIDADE").trimmed() + QLatin1Char('/') + d::texto(e, "UF"));
    k.poe("CNPJ", d::texto(e, "CNPJ"));
    k.poe("TELEFONE", d::texto(e, "TELEFONE"));
    const QString html = d::texto(e, "HTML1").trimmed();
    k.poe("INTERNET", html);
    // Hides the "Internet:" line when the company has no address for it. Under the alternative
    // header these labels are already off, and this step would switch them on again.
    if (!alternativo) {
        Valor(QStringLiteral("INTERNET_ROTULO"))->enabled = !html.isEmpty();
        Valor(QStringLiteral("INTERNET"))->enabled = !html.isEmpty();
    }
    report::Label* titulo = Valor(QStringLiteral("TITULO"));
    // Only "0" removes the title; the label stays, with an empty caption.
    titulo->caption = d::relatorios("titulo", QStringLiteral("1")) == QLatin1String("0") ? QString()
                                                                                       : QStringLiteral("Relatório Médico");
    // The alternative header has a fifth line, the e-mail at 58, so the title moves from 55 to 73,
    // the line from 54 to 70, and the band grows by 18, from 74 to 92.
    titulo->geometry.moveTop(report::px(alternativo ? 73 : 55));
    linhaTitulo_->geometry.moveTop(report::px(alternativo ? 70 : 54));
    Titulo->height = report::px(alternativo ? 92 : 74);
}

// Fills both signature blocks from one row of MEDICOS, whichever of them will be printed, so it
// does not depend on the choice made in Prepara.
void TImpLaudo2::preencheAssinatura(int medico)
{
    const QVariantMap m =
        impint::linha(QStringLiteral("SELECT A_NOME, TIPOCONSELHO, A_CREMEB, UFCREMEB, TITULO FROM MEDICOS "
                                     "WHERE A_MEDICOS = :MEDICO"),
                      {{QStringLiteral("MEDICO"), medico}});
    namespace d = WS_UNIDADE;
    ControlesFicha& k = controles_;
    // A report without a registered professional prints an empty block, never the layout's texts.
    const bool achou = !m.isEmpty();
    const QString nome = achou ? QStringLiteral("Dr(a). ") + d::texto(m, "A_NOME").trimmed() : QString();
    // Gives, for example, "CRM-BA", followed below by ":1234" or ": 1234". Without a row this
    // would be a lone "-", hence the test of `achou` before it is used.
    const QString conselho = d::texto(m, "TIPOCONSELHO").trimmed() + QLatin1Char('-') + d::texto(m, "UFCREMEB").trimmed();
    const QString numero = d::texto(m, "A_CREMEB").trimmed();
    k.poe("w_Medico", nome);
    k.poe("w_MedicoPagina", nome);
    k.poe("w_Titulo", d::texto(m, "TITULO").trimmed());
    k.poe("w_TituloPagina", d::texto(m, "TITULO").trimmed());
    k.poe("w_Conselho", achou ? conselho + QLatin1Char(':') + numero : QString());
    k.poe("w_ConselhoPagina", achou ? conselho + QStringLiteral(": ") + numero : QString());
}

// Fills the report for one CPSLAUDO1 key; false when there is no such row. Without porExame the
// single text of that row is printed. With it, the exams' own texts are: all of them when soExame
// is negative, else the one at that position, counted from 0. True says that the report exists,
// not that a text was found for soExame.
bool TImpLaudo2::Prepara(int codigocps, bool porExame, int soExame)
{
    namespace d = WS_UNIDADE;
    using impint::data;
    // Emptied before the query, so a false result does not leave the former report's texts ready
    // to print.
    textos_.clear();
    // Left joins, so a report whose patient or plan is not found still prints, with those fields
    // empty.
    const QVariantMap r = impint::linha(
        QStringLiteral("SELECT L.CODIGOCPS, L.CODIGOPAC, L.A_DATAFAT, L.DATASAIDA, L.NUMEROORIGEM, L.NOMEMEDICO, "
                       "L.SOLCREMEB, L.MEDRESP, L.LAUDO, P.A_NOME AS PACIENTE, P.NASC, P.IDENTIDADE, P.RGORGAO, "
                       "P.RGUF, C.A_NOME AS NOMECONVENIO "
                       "FROM CPSLAUDO1 L LEFT JOIN PACIENTE P ON (P.CODIGOPAC = L.CODIGOPAC) "
                       "LEFT JOIN CONVENIO C ON (C.CONVENIO = L.CONVENIO) WHERE L.CODIGOCPS = :CODIGOCPS"),
        {{QStringLiteral("CODIGOCPS"), codigocps}});
    if (r.isEmpty())
        return false;
    ControlesFicha& k = controles_;

    rodape_->Preenche();
    // The footer is printed unless the setting says something other than "SIM"; a missing one
    // counts as "SIM".
    w_Rodape->enabled = d::relatorios("ImprimeRodape", QStringLiteral("SIM")).toUpper() == QLatin1String("SIM");
    // Chosen afresh at every print, both ways.
    const bool porPagina = d::relatorios("todapag", QStringLiteral("0")) == QLatin1String("1");
    // "todapag" = 1 signs each page through the footer band; any other value signs once at the
    // end. The two bands are opposites, so the signature is never printed by both.
    QRBand1->enabled = porPagina;
    QRBand3->enabled = !porPagina;
    // Kept for the beforePrint hooks, which look at them page by page.
    soPrimeiraPagina_ = d::relatorios("tituloumavez", QStringLiteral("0")) == QLatin1String("1");
    pacienteSoNoInicio_ = d::relatorios("dadospacientesoinicio", QStringLiteral("0")) == QLatin1String("1");
    // The two lines around the patient block need an explicit "0"; a missing setting prints none.
    const bool linhas = d::relatorios("semlinha") == QLatin1String("0");
    linhaSuperior_->enabled = linhas;
    linhaInferior_->enabled = linhas;
    preencheCabecalho();

    // The exams of the report: the first gives films and registration; each gives its text.
    db::Statement st(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    // The order by INDICE gives the exams the positions that soExame refers to.
    st.setSql(QStringLiteral("SELECT FILME, CHAPA, LAUDO FROM CPSLAUDO2 WHERE CODIGOCPS2 = :CODIGOCPS ORDER BY INDICE"));
    st.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    st.execute();
    QVariant filme, chapa;
    bool primeiro = true;
    // Runs even when the exams' texts are not wanted, since films and registration come from the
    // first row. With no exam both stay NULL and their labels are left empty or off.
    for (int exame = 0; st.next(); ++exame) {
        if (primeiro) {
            filme = st.value(0);
            chapa = st.value(1);
            primeiro = false;
        }
        // With soExame = 1 only the second exam's text is taken; with -1 all are.
        if (porExame && (soExame < 0 || soExame == exame))
            textos_.push_back(st.value(2).toByteArray());
    }
    st.close();
    // Added even when it is empty, so needData has one text to give.
    if (!porExame)
        textos_.push_back(r.value(QStringLiteral("LAUDO")).toByteArray());

    const bool comLogo = d::relatorios("logomarca").toUpper() != QLatin1String("NAO");
    // The registration is shown only when the first exam has one and the logo is on.
    const bool registro = !chapa.isNull() && comLogo;
    Valor(QStringLiteral("REGISTRO_ROTULO"))->enabled = registro;
    Valor(QStringLiteral("CHAPA"))->enabled = registro;
    k.poe("CHAPA", chapa.toString());
    k.poe("FILMES", filme.isNull() ? QString() : QStringLiteral("N° DE FILMES: ") + filme.toString());

    k.poe("PACIENTE", d::texto(r, "PACIENTE"));
    k.poe("CONVENIO", d::texto(r, "NOMECONVENIO"));
    const QDate nasc = r.value(QStringLiteral("NASC")).toDateTime().date();
    // No age, and no label for it, without a usable birth date. Otherwise it is the age today, not
    // on the day of the exam.
    const bool idade = nasc.isValid() && !r.value(QStringLiteral("NASC")).isNull();
    k.poe("IDADE_ROTULO", idade ? QStringLiteral("Idade:") : QString());
    k.poe("IDADE", idade ? QString::number(globalpac::IdadeAnos(QDate::currentDate(), nasc)) : QString());
    // Without a requester the labels around the name go too, so no bare "Dr(a):" or "CRM:" is
    // printed.
    const QString solicitante = d::texto(r, "NOMEMEDICO").trimmed();
    k.poe("SOLICITANTE_ROTULO", solicitante.isEmpty() ? QString() : QStringLiteral("Solicitante:"));
    Valor(QStringLiteral("DRA_ROTULO"))->enabled = !solicitante.isEmpty();
    Valor(QStringLiteral("CRM_ROTULO"))->enabled = !solicitante.isEmpty();
    k.poe("NOMEMEDICO", solicitante);
    k.poe("SOLCREMEB", d::texto(r, "SOLCREMEB"));
    k.poe("CODIGOCPS", d::texto(r, "CODIGOCPS"));
    const QVariant origem = r.value(QStringLiteral("NUMEROORIGEM"));
    k.poe("NUMEROORIGEM", origem.isNull() ? QString() : origem.toString());
    k.poe("IDENTIDADE", d::texto(r, "IDENTIDADE") + QStringLiteral(" - ") + d::texto(r, "RGORGAO") + QLatin1Char(' ') +
                            d::texto(r, "RGUF"));

    // The date is A_DATAFAT unless three things hold: the setting is "exame", the report has an
    // attendance of origin, and that attendance has CODIGOPLA 3. Then DATASAIDA is printed. The
    // query comes last in the condition, so it runs only when the first two hold.
    QVariant dataExame = r.value(QStringLiteral("A_DATAFAT"));
    if (d::relatorios("dataexame") == QLatin1String("exame") && !origem.isNull() &&
        !impint::linha(QStringLiteral("SELECT CODIGOCPS FROM CPS1 WHERE CODIGOCPS = :ORIGEM AND CODIGOPLA = 3"),
                       {{QStringLiteral("ORIGEM"), origem}})
             .isEmpty())
        dataExame = r.value(QStringLiteral("DATASAIDA"));
    k.poe("DATAEXAME", data(dataExame));

    // The bed the stay occupies now (its open move), not the last closed one.
    LeitoMomento leito;
    // Without an attendance of origin there is no stay to look up, and `leito` keeps its initial
    // state.
    if (!origem.isNull())
        leito = LeitoNoMomento(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura, origem.toInt(),
                               QDateTime::currentDateTime());
    // A bed number of 0 counts as no bed; label and value are then both emptied. Otherwise ward
    // and bed are joined, as in "Ala Norte,12".
    const bool temLeito = leito.encontrado && leito.leito != 0;
    k.poe("LEITO_ROTULO", temLeito ? QStringLiteral("Ala/Leito.........:") : QString());
    k.poe("LEITO", temLeito ? leito.nomeAla.trimmed() + QLatin1Char(',') + leito.nomeLeito.trimmed() : QString());

    // A NULL MEDRESP becomes 0 here; when no professional has the key, the signature block is left
    // empty.
    preencheAssinatura(r.value(QStringLiteral("MEDRESP")).toInt());
    return true;
}
