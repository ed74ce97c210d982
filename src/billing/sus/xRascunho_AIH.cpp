/*
 * Lays out the A.I.H. mirror and fills it for each print. The constructor builds the bands once;
 * preenche() then writes the single fields by name through poe() and has leListas() turn
 * procedures, notes, OPM and diagnoses into one flat vector, linhas_. While printing, needData
 * advances atual_ through that vector and each child band of linha_ prints only when the current
 * line is of its kind. The AIH row read by poeAIH() stays in aih_ for poeProcedimentos() and
 * poeAlta(), so those must run after it.
 */
#include "billing/sus/xRascunho_AIH.h"

#include <QColor>
#include <QDate>
#include <QDateTime>

#include "billing/sus/xLaudosAIH.h"
#include "billing/sus/xRascunhoAIHCodigos.h"
#include "data/xDados.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "inpatient/admission/xFormaGuardada.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Values.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/BrFormat.h"

using namespace laudoaih;
using report::px;

namespace {
namespace WS_UNIDADE {

using Linhas = std::vector<QVariantList>;

// Every row of a bound select on the main database.
Linhas consulta(const QString& sql, const QVariantMap& valores)
{
    db::Statement s(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    s.setSql(sql);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        s.param(it.key()).setValue(it.value());
    s.execute();
    Linhas r;
    while (s.next()) {
        // The values go by column position and not by name because the procedures select has two
        // columns called A_NOME, the service and the physician, which a map would merge into one.
        QVariantList l;
        for (int i = 0; i < int(s.columns().size()); ++i)
            l << s.value(i);
        r.push_back(l);
    }
    return r;
}

QString limpo(const QVariant& v)
{
    return v.toString().trimmed();
}

QString dinheiro(double valor)
{
    return util::formatFloat(QStringLiteral("#,##0.00"), valor);
}

// Both values come from the row Dados->Convenio is on at the time of the call, so the plan of the
// attendance has to be current there before any catalogue lookup.
QVariantMap tabelasDoPlano()
{
    return {{QStringLiteral("TABHON"), impint::valorDe(Dados->Convenio, "TABHON")},
            {QStringLiteral("TABTAXA"), impint::valorDe(Dados->Convenio, "TABTAXA")}};
}

// The catalogue row of a ten-digit code (group and code) in the plan's tables:
// "group+code" and the first 40 characters of its name; `achou` tells whether it exists.
QVariantMap catalogo(const QString& codigo10)
{
    // The code is cut after its second character: "1234567890" looks for group "12" and code
    // "34567890". An empty map is the sign that no row exists, and the callers test it with
    // isEmpty().
    QVariantMap p = tabelasDoPlano();
    p.insert(QStringLiteral("GRUPOSUS"), codigo10.left(2));
    p.insert(QStringLiteral("A_CODAMB"), codigo10.mid(2));
    return impint::linha(QStringLiteral("SELECT FIRST 1 GRUPOSUS, A_CODAMB, SUBSTRING(A_NOME FROM 1 FOR 40) AS NOME "
                                        "FROM SERVICOS WHERE GRUPOSUS = :GRUPOSUS AND A_CODAMB = :A_CODAMB "
                                        "AND (TABELA = :TABHON OR TABELA = :TABTAXA)"),
                         p);
}

// Joins again what catalogo() cut apart: group "12" and code "34567890" print as "1234567890-"
// followed by the name.
QString codigoENome(const QVariantMap& r)
{
    return limpo(r.value(QStringLiteral("GRUPOSUS"))) + limpo(r.value(QStringLiteral("A_CODAMB"))) + QStringLiteral("-") +
           r.value(QStringLiteral("NOME")).toString();
}

// The stay as the difference of two date-time values in days, a plain decimal number.
QString permanencia(const QDateTime& saida, const QDateTime& entrada)
{
    if (!saida.isValid() || !entrada.isValid())
        return {};
    // One day is 86400000 ms, so 54 hours give 194400000 / 86400000 = 2.25, printed as "2,25". The
    // 'g' format drops trailing zeros, so exactly three days print as "3". An exit before the
    // entry comes out negative.
    const double dias = double(entrada.msecsTo(saida)) / 86400000.0;
    return QString::number(dias, 'g', 12).replace(u'.', u',');
}

}  // namespace WS_UNIDADE
}  // namespace

TRascunho_AIH::TRascunho_AIH() : TFormularioLaudo(report::Paper::A4, QString())
{
    title = QStringLiteral("Espelho de A.I.H.");
    // The layout is built only here; later prints change captions, colours and line data but add
    // no bands. The pointers collected in valores_ are the named fields that preenche() fills.
    criaCabecalho();
    criaCorpo();
    criaListas();
    report::Band* resumo = addBand(report::BandType::Summary, px(20));
    controles_.rotulo(resumo, largura_ - 260, 4, 60, QStringLiteral("Total: "));
    valores_.push_back(controles_.valor(resumo, largura_ - 200, 4, 200, "TOTAL"));
    rodape_ = new RodapeInternacao(*this, QStringLiteral("aGuAdYit"), true);
    rodape_->Identificador->background = QColor(0xC0, 0xC0, 0xC0);   // small type on silver
    rodape_->Usuario->caption.clear();
    controles_.rotulo(rodape_->Banda, 292 - 52, 2, 50, QStringLiteral("Atendente:"));
    // The lists print from the lines read before the print, one line per row; every pass
    // starts again from the first.
    beforePrint = [this](report::Report&, bool& imprime) {
        atual_ = 0;
        imprime = true;
    };
    needData = [this](report::Report&) {
        // After the increment atual_ is the one-based number of the line being printed, and the
        // bands read linhas_[atual_ - 1]. With three lines it answers true for 1, 2 and 3, and
        // false on the fourth call, which ends the detail.
        if (atual_ >= linhas_.size())
            return false;
        ++atual_;
        return true;
    };
}

TRascunho_AIH::~TRascunho_AIH()
{
    // Both helpers are created with new, one in criaCabecalho() and one in the constructor, and
    // belong to this form.
    delete empresa_;
    delete rodape_;
}

void TRascunho_AIH::criaCabecalho()
{
    cabecalho_ = addBand(report::BandType::PageHeader, px(CabecalhoEmpresaInternacao::kAltura + 40));
    empresa_ = new CabecalhoEmpresaInternacao(*cabecalho_, page.contentWidth());
    // The title row starts 4 units below the company heading and fits in the 40 units added to the
    // height of the band. If the row grows, that addition must grow too.
    const qreal y = CabecalhoEmpresaInternacao::kAltura + 4;
    report::Label* t = controles_.rotulo(cabecalho_, 0, y, 240, QStringLiteral("Espelho de A.I.H."));
    t->font = report::font(QStringLiteral("Arial"), 12, report::Bold);
    controles_.rotulo(cabecalho_, 250, y, 70, QStringLiteral("Atendimento"));
    valores_.push_back(controles_.valor(cabecalho_, 320, y, 80, "CODIGOCPS"));
    controles_.rotulo(cabecalho_, 410, y, 30, QStringLiteral("AIH:"));
    valores_.push_back(controles_.valor(cabecalho_, 440, y, 100, "AIH"));
    controles_.rotulo(cabecalho_, 550, y, 80, QStringLiteral("Apresentação:"));
    valores_.push_back(controles_.valor(cabecalho_, 630, y, 80, "APRESENTACAO"));

    // The AIH band, right after the page header.
    report::Band* aih = cabecalho_->addChild(px(32));
    auto par = [&](qreal x, qreal yy, const QString& rotulo, const char* nome, qreal w) {
        // The caption width is estimated from its length so that the value starts right after it:
        // "Data Autorização:" has 17 characters, 17 * 4.6 + 4 = 82.2, and its value begins at 470
        // + 82.2 = 552.2. A longer caption pushes its value to the right, towards the next pair.
        const qreal lr = qreal(rotulo.size()) * 4.6 + 4;
        controles_.rotulo(aih, x, yy, lr, rotulo);
        valores_.push_back(controles_.valor(aih, x + lr, yy, w, nome));
    };
    par(0, 2, QStringLiteral("O.E"), "ORGCOMP", 120);
    controles_.rotulo(aih, 170, 2, 110, QStringLiteral("ESFERA: PÚBLICO"));
    par(290, 2, QStringLiteral("APRESENTAÇÃO"), "APRES_AIH", 60);
    par(450, 2, QStringLiteral("DATA:"), "DT_EMISS", 80);
    par(0, 16, QStringLiteral("Num AIH: "), "NUM_AIH", 110);
    par(170, 16, QStringLiteral("Tipo:"), "TIPO", 120);
    par(330, 16, QStringLiteral("Apresentação:"), "APRES_AIH2", 60);
    par(470, 16, QStringLiteral("Data Autorização:"), "DT_EMISS2", 80);
}

void TRascunho_AIH::criaCorpo()
{
    // Rows of the title band, top to bottom.
    campo(0, QStringLiteral("Especialidade:"), "ESPECIALIDADE", 260);
    campo(270, QStringLiteral("Orgão Emissor:"), "ORGAO", 200);
    campo(480, QStringLiteral("Enf:"), "ENF", 120);
    campo(610, QStringLiteral("Leito:"), "LEITO");
    pula();
    campo(0, QStringLiteral("Doc autorizador: "), "DOC_AUTORIZADOR", 240);
    campo(250, QStringLiteral("Doc med resp:"), "DOC_MED_RESP", 220);
    campo(480, QStringLiteral("Doc diretor clinico:"), "DOC_DIR_CLINICO");
    pula();
    campo(0, QStringLiteral("Doc médico solic:"), "DOC_MED_SOLIC");
    pula();
    campo(0, QStringLiteral("CNES:"), "CNES", 240);
    campo(250, QStringLiteral("CNS:"), "CNS");
    pula();
    campo(0, QStringLiteral("Nome:"), "A_NOME", 480);
    campo(490, QStringLiteral("Prontuário:"), "CODIGOPAC");
    pula();
    campo(0, QStringLiteral("Data Nasc:"), "NASC", 140);
    campo(150, QStringLiteral("Sexo:"), "SEXO", 80);
    campo(240, QStringLiteral("Nacionalidade:"), "NACIONALIDADE", 220);
    campo(470, QStringLiteral("Tipo Doc: "), "TIPO_DOC", 150);
    campo(630, QStringLiteral("Doc:"), "DOC");
    pula();
    campo(0, QStringLiteral("Responsável pac:"), "SEGURADO", 380);
    campo(390, QStringLiteral("Nome da Mãe"), "MAE");
    pula();
    campo(0, QStringLiteral("Endereço:"), "ENDERECO", 520);
    campo(530, QStringLiteral("Raça/Cor:"), "RACACOR");
    pula();
    campo(0, QStringLiteral("Municipio: "), "CIDADE", 240);
    campo(250, QStringLiteral("UF:"), "UF", 60);
    campo(320, QStringLiteral("Telefone: "), "TELEFONE", 200);
    campo(530, QStringLiteral("Mudança de Proc ?: "), "MUDANCA");
    pula();
    campo(0, QStringLiteral("Procedimento Solicitado:"), "PROC_SOLIC");
    pula();
    campo(0, QStringLiteral("Procedimento Realizado:"), "PROC_REA");
    pula();
    campo(0, QStringLiteral("Diag Principal:"), "CID_PRI", 80);
    // The description has no caption of its own; it stands beside the CID code, and poeAIH() fills
    // both from the same column.
    valor(200, "CID_PRI_DESCR", 200);
    campo(410, QStringLiteral("Diag secundário:"), "CID_SEC", 60);
    valor(560, "CID_SEC_DESCR");
    pula();
    rotulo(0, QStringLiteral("Complementar:"), 300);
    campo(310, QStringLiteral("Causa do Obito:"), "CIDOBITO");
    pula();
    campo(0, QStringLiteral("Carater atendimento:"), "CARATER", 480);
    rotulo(490, QStringLiteral("Modalidade:"));
    pula();
    campo(0, QStringLiteral("Data internação:"), "DT_INT", 180);
    campo(190, QStringLiteral("Data Saida:"), "DT_SAI", 150);
    campo(350, QStringLiteral("Permanência:"), "PERMANENCIA", 120);
    campo(480, QStringLiteral("Mot saida:"), "MOT_SAIDA");
    pula();
    rotulo(0, QStringLiteral("Liberação SISAIH01:"), 240);
    campo(250, QStringLiteral("AIH Anterior:"), "AIH_ANT", 220);
    campo(480, QStringLiteral("AIH Posterior:"), "AIH_POS");
    pula();
    secao(QStringLiteral("Número de Nascidos"));
    campo(0, QStringLiteral("N° Nascidos Vivos:"), "N_VIVOS", 200);
    campo(210, QStringLiteral("N° Nascidos Mortos:"), "N_MORTOS", 200);
    campo(420, QStringLiteral("N° PréNatal:"), "PRE_NATAL");
    pula();
    secao(QStringLiteral("Número de Saídas"));
    campo(0, QStringLiteral("N° Altas:"), "QT_ALTA", 200);
    campo(210, QStringLiteral("N° Transf:"), "QT_TRANSF", 200);
    campo(420, QStringLiteral("N° Óbitos:"), "QT_OBITO");
    pula();
    secao(QStringLiteral("Causas Externas (Acidente ou Violência):"));
    campo(0, QStringLiteral("CNPJ Empregador: "), "CNPJ_EMPR", 220);
    campo(230, QStringLiteral("CNAER:"), "CNAER", 140);
    campo(380, QStringLiteral("Vínculo Previdência:"), "VINC_PREV", 180);
    campo(570, QStringLiteral("CBOR:"), "CBOR");
    pula(20);
    // Has to stay after the last row: the height is taken from the running position y_, so rows
    // added above enlarge the band without another change.
    corpo_->height = px(y_);
}

report::Band* TRascunho_AIH::lista(Tipo tipo, qreal altura, const std::vector<std::pair<qreal, qreal>>& colunas)
{
    // Makes one child band for a line kind. The columns are pairs of position and width, and the
    // order of the pairs is the order of the values in Linha::valores; a new column needs its
    // value at the same index in leListas().
    report::Band* b = linha_->addChild(px(altura));
    std::vector<report::Label*> campos;
    for (const auto& [x, w] : colunas) {
        // An x of 1000 or more means the second row of the band: {1032, 70} is placed at x 32, y
        // 13, and {32, 70} at x 32, y 1. Real positions must therefore stay below 1000.
        const qreal y = x >= 1000 ? 13 : 1;   // a second line: x offset by 1000
        report::Label* l = b->addLabel(QRectF(px(x >= 1000 ? x - 1000 : x), px(y), px(w), px(12)), QString());
        l->font = report::font(QStringLiteral("Arial"), 7);
        campos.push_back(l);
    }
    b->beforePrint = [this, tipo, b, campos](report::Band&, bool& imprime) {
        // The lower bound covers the state before the first needData, when atual_ is 0 and atual_
        // - 1 would wrap around.
        imprime = atual_ > 0 && atual_ <= linhas_.size() && linhas_[atual_ - 1].tipo == tipo;
        if (!imprime)
            return;
        const Linha& l = linhas_[atual_ - 1];
        // The labels are reused from line to line, so every one is rewritten; a line with fewer
        // values than columns blanks the rest instead of showing the text of the line before.
        // Values beyond the last column are ignored.
        for (std::size_t i = 0; i < campos.size(); ++i)
            campos[i]->caption = i < std::size_t(l.valores.size()) ? l.valores[qsizetype(i)] : QString();
        // White is set explicitly because the band keeps the grey of its previous print.
        b->color = l.cinza ? QColor(0xE6, 0xE6, 0xE6) : QColor(Qt::white);
    };
    return b;
}

void TRascunho_AIH::criaListas()
{
    // One detail print per list line: an empty detail band whose children are the line
    // kinds, each printing only on a line of its kind.
    linha_ = addBand(report::BandType::Detail, 0);
    const std::vector<std::pair<qreal, qreal>> procedimento{{0, 30},    {32, 70},  {104, 250}, {356, 30},
                                                            {388, 150}, {540, 60}, {602, 90},  {694, 50}};
    lista(Tipo::CabecalhoProcedimentos, 28, {{104, 250}, {0, 30}, {1032, 70}, {1104, 250}, {356, 30}, {388, 150},
                                             {540, 60}, {602, 90}, {694, 50}});
    lista(Tipo::Procedimento, 14, procedimento);
    // The notes take one cell over the whole width. lista() returns only the band and makes labels
    // 12 units high, so the label is found again among the controls to make it wrap and to give it
    // 28 of the 30 units.
    report::Band* obs = lista(Tipo::Observacao, 30, {{0, largura_}});
    for (const auto& c : obs->controls())
        if (auto* l = dynamic_cast<report::Label*>(c.get())) {
            l->wordWrap = true;
            l->geometry.setHeight(px(28));
        }
    lista(Tipo::CabecalhoOPM, 42, {{0, 200}, {1000, 30}, {1032, 70}, {1104, 200}, {1306, 30}, {1338, 90},
                                   {1430, 90}, {1522, 70}, {1594, 60}, {1656, 50}, {1708, 90}});
    // Two lines: item, code, name, quantity, supplier, value, ANVISA; then lot, serial, maker.
    lista(Tipo::OPM, 28, {{0, 30}, {32, 70}, {104, 200}, {306, 30}, {338, 90}, {600, 60}, {662, 90},
                          {1430, 90}, {1522, 70}, {1338, 90}});
    lista(Tipo::CabecalhoCID, 28, {{0, 200}, {1000, 120}, {1122, 500}});
    lista(Tipo::CID, 14, {{0, 120}, {122, 500}});
}

void TRascunho_AIH::preenche()
{
    empresa_->Preenche();
    rodape_->Preenche();
    poe("CODIGOCPS", cps("CODIGOCPS"));
    // A competence "032024" prints as "03/2024" in the heading, while the AIH band below gets it
    // without the slash.
    poe("APRESENTACAO", apresentacao.left(2) + QStringLiteral("/") + apresentacao.mid(2, 4));
    poe("ORGCOMP", empresa("ORGCOMP"));
    poe("ORGAO", empresa("ORGCOMP"));
    poe("CNES", empresa("CNES"));
    poe("APRES_AIH", apresentacao);
    poe("APRES_AIH2", apresentacao);
    poe("ENF", Enfermaria);
    poe("LEITO", Leito);
    // This is the default for an attendance without an AIH row; poeAIH() overwrites it when it
    // finds one, so the line must stay before that call.
    poe("MUDANCA", QStringLiteral("Não"));
    poePaciente();
    poeAIH();
    // Depends on aih_ as poeAIH() left it, for the admission and discharge dates.
    poeAlta();
    leListas();
}

void TRascunho_AIH::poePaciente()
{
    // Must come before the reads below, which take the patient's fields from the record this call
    // selects.
    Dados->FixaPaciente(cps("CODIGOPAC"));
    const QString nome = cps("A_NOME");
    // The name written on the attendance goes first; the patient's record only fills in when that
    // one is empty.
    poe("A_NOME", nome.isEmpty() ? paciente("A_NOME") : nome);
    poe("CODIGOPAC", cps("CODIGOPAC"));
    poe("CNS", cps("MATRICULA"));
    poe("NASC", data(impint::valorDe(Dados->Paciente, "NASC")));
    for (const char* c : {"SEXO", "SEGURADO", "MAE", "CIDADE", "UF", "TELEFONE"})
        poe(c, paciente(c));
    // Just the exact text "010" counts as Brazilian; every other value, an empty one included,
    // prints the second text.
    poe("NACIONALIDADE", paciente("NACIONALIDADE") == QLatin1String("010") ? QStringLiteral("010-BRASIL")
                                                                            : QStringLiteral("OUTRAS NACIONALIDADES"));
    // The separators are fixed, so an empty number or district still leaves its comma or dash in
    // the line.
    poe("ENDERECO", paciente("ENDERECO") + QStringLiteral(", ") + paciente("NUMERO") + QStringLiteral(", ") +
                        paciente("BAIRRO") + QStringLiteral(" - ") + paciente("CIDADE") + QStringLiteral("/") +
                        paciente("UF"));
    poe("RACACOR", paciente("RacaCorDescric"));
    poe("CIDOBITO", cps("CIDOBITO"));
}

// The AIH row of the competence (and the treatment period when given); none: the
// message, and the AIH fields print empty.
void TRascunho_AIH::poeAIH()
{
    using namespace WS_UNIDADE;
    QString sql = QStringLiteral("SELECT * FROM CPSSUSAIH WHERE CODIGOCPS = :CODIGOCPS");
    QVariantMap p{{QStringLiteral("CODIGOCPS"), valorCps("CODIGOCPS")}};
    // Three cases: a treatment selects by competence and treatment, a competence alone selects by
    // competence, and with neither the first row by INDICE is taken. Treatment "1" also accepts
    // rows whose TRATAMENTO is null, and the parenthesis keeps that OR from escaping the
    // attendance and competence conditions.
    if (!tratamento.isEmpty()) {
        sql += QStringLiteral(" AND AIH_APRES = :APRES AND (TRATAMENTO = :TRATAMENTO");
        sql += tratamento == QLatin1String("1") ? QStringLiteral(" OR TRATAMENTO IS NULL)") : QStringLiteral(")");
        p.insert(QStringLiteral("APRES"), apresentacao);
        p.insert(QStringLiteral("TRATAMENTO"), tratamento.toInt());
    } else if (!apresentacao.isEmpty()) {
        sql += QStringLiteral(" AND AIH_APRES = :APRES");
        p.insert(QStringLiteral("APRES"), apresentacao);
    }
    sql += QStringLiteral(" ORDER BY INDICE");
    // Cleared before the read so that, when no row is found, the steps that follow do not print
    // the AIH of an earlier print.
    aih_.clear();
    const QVariantMap a = impint::linha(sql, p);
    if (a.isEmpty()) {
        ui::Dialogs::information(
            QStringLiteral("Digitação AIH não encontrado, verifique a apresentação ou o tratamento."));
        // The print goes on after the message: with aih_ empty the performed procedure comes from
        // the attendance itself.
        poeProcedimentos();
        return;
    }
    auto v = [&a](const char* c) { return limpo(a.value(QString::fromLatin1(c))); };
    poe("AIH", v("AIH_NUM_AIH"));
    poe("NUM_AIH", v("AIH_NUM_AIH"));
    poe("TIPO", rascunhoaih::TipoAIH(v("AIH_IDENT")));
    poe("DT_EMISS", data(a.value(QStringLiteral("AIH_DT_EMISS"))));
    poe("DT_EMISS2", data(a.value(QStringLiteral("AIH_DT_EMISS"))));
    poe("MUDANCA", v("AIH_MUDANCA_PROC") == QLatin1String("1") ? QStringLiteral("Sim") : QStringLiteral("Não"));
    poe("ESPECIALIDADE", rascunhoaih::Especialidade(v("AIH_CLINICA")));
    poe("CARATER", rascunhoaih::CaraterAtendimento(v("AIH_CAR_INT")));
    poe("MOT_SAIDA", rascunhoaih::MotivoSaida(v("AIH_MOT_COB")));
    poe("TIPO_DOC", rascunhoaih::TipoDocumento(v("AIH_PAC_TIPO_DOC")));
    poe("DOC", v("AIH_PAC_DOC"));
    poe("DOC_AUTORIZADOR", v("AIH_DOC_MED_AUTORIZADOR"));
    poe("DOC_MED_RESP", v("AIH_DOC_MED_RESP"));
    // Kept as the form has it: the responsible physician's document, not AIH_DOC_DIR_CLINICO.
    poe("DOC_DIR_CLINICO", v("AIH_DOC_MED_RESP"));
    poe("DOC_MED_SOLIC", v("AIH_DOC_MED_SOLIC"));
    poe("CID_PRI", v("AIH_CID_PRI"));
    poe("CID_PRI_DESCR", descrCID(v("AIH_CID_PRI")));
    poe("CID_SEC", v("AIH_CID_C_ASS"));
    poe("CID_SEC_DESCR", descrCID(v("AIH_CID_C_ASS")));
    // An admission date missing here is supplied by poeAlta() from the attendance.
    if (!v("AIH_DT_INT").isEmpty())
        poe("DT_INT", data(a.value(QStringLiteral("AIH_DT_INT"))));
    poe("AIH_ANT", v("AIH_AIH_ANT"));
    poe("AIH_POS", v("AIH_AIH_POS"));
    // Only the first entry names std::pair: it gives the list its element type, and the braces
    // after it are converted to that type.
    for (const auto& [nome, coluna] : {std::pair{"N_VIVOS", "AIH_N_VIVOS"}, {"N_MORTOS", "AIH_N_MORTOS"},
                                       {"PRE_NATAL", "AIH_PRE_NATAL"}, {"QT_ALTA", "AIH_QT_SAI_ALTA"},
                                       {"QT_TRANSF", "AIH_QT_SAI_TRANSF"}, {"QT_OBITO", "AIH_QT_SAI_OBITO"},
                                       {"CNPJ_EMPR", "AIH_CNPJ_EMPR"}, {"CNAER", "AIH_CNAER"},
                                       {"VINC_PREV", "AIH_VINC_PREV"}, {"CBOR", "AIH_CBOR"}})
        poe(nome, v(coluna));
    // Stored before the call below, which reads the procedure codes from aih_ and not from the
    // local row.
    aih_ = a;
    poeProcedimentos();
}

void TRascunho_AIH::poeProcedimentos()
{
    using namespace WS_UNIDADE;
    const QString solicitado = limpo(aih_.value(QStringLiteral("AIH_PROC_SOLIC")));
    const QString realizado = limpo(aih_.value(QStringLiteral("AIH_PROC_REA")));
    // A requested code prints with its name, or blank when the catalogue lacks it. Without a
    // requested code the name of the performed procedure stands in, without its code.
    if (!solicitado.isEmpty()) {
        const QVariantMap r = catalogo(solicitado);
        poe("PROC_SOLIC", r.isEmpty() ? QString() : codigoENome(r));
    } else if (!realizado.isEmpty()) {
        poe("PROC_SOLIC", catalogo(realizado).value(QStringLiteral("NOME")).toString());
    }
    // A performed code missing from the catalogue prints "-". Without one, the group and principal
    // code of the attendance are joined into the ten-digit form catalogo() expects, and a miss
    // there prints blank.
    if (!realizado.isEmpty()) {
        const QVariantMap r = catalogo(realizado);
        poe("PROC_REA", r.isEmpty() ? QStringLiteral("-") : codigoENome(r));
    } else {
        const QVariantMap r = catalogo(cps("GRUPOSUS") + cps("PRINCIPAL"));
        poe("PROC_REA", r.isEmpty() ? QString() : codigoENome(r));
    }
}

void TRascunho_AIH::poeAlta()
{
    using namespace WS_UNIDADE;
    if (aih_.value(QStringLiteral("AIH_DT_INT")).isNull())
        poe("DT_INT", data(valorCps("A_DATAFAT")));
    // The stay is counted from A_DATAFAT even when DT_INT shows the date of the AIH row.
    const QDateTime entrada = valorCps("A_DATAFAT").toDateTime();
    // The exit is the first valid one of the AIH row, the attendance and the present moment. For a
    // patient still in, the stay therefore grows with each print: entered 54 hours ago, it reads
    // "2,25".
    QDateTime saida = aih_.value(QStringLiteral("AIH_DT_SAI")).toDateTime();
    if (!saida.isValid())
        saida = valorCps("DATASAIDA").toDateTime();
    if (saida.isValid())
        poe("DT_SAI", data(saida));
    else {
        saida = QDateTime::currentDateTime();
        poe("DT_SAI", QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    }
    poe("PERMANENCIA", permanencia(saida, entrada));
}

void TRascunho_AIH::leListas()
{
    using namespace WS_UNIDADE;
    // Lines, position and total are reset together because the form can be printed again; whatever
    // is pushed from here on prints in the order it was pushed.
    linhas_.clear();
    atual_ = 0;
    total_ = {};
    const QVariant atendimento = valorCps("CODIGOCPS");
    // Shared by the procedure and OPM selects. The left joins keep an item that has no service,
    // physician or specialty row, and COBRAR = 'S' leaves out what is not charged.
    const QString juncao = QStringLiteral(
        "FROM CPS2 LEFT JOIN SERVICOS ON (SERVICOS.CODIGOSERV = CPS2.CODIGOSERV) "
        "LEFT JOIN MEDICOS ON (MEDICOS.A_MEDICOS = CPS2.A_MEDICOS) "
        "LEFT JOIN ESPECIALIDADE ON (ESPECIALIDADE.CODESP = CPS2.ESPECIALIDADE) "
        "WHERE CPS2.CODIGOCPS2 = :CODIGOCPS AND CPS2.COBRAR = 'S' ");
    // Section headings are pushed without looking at the data, so an empty section still prints
    // its heading.
    linhas_.push_back({Tipo::CabecalhoProcedimentos,
                       {QStringLiteral("Procedimento"), QStringLiteral("Item"), QStringLiteral("Codigo"),
                        QStringLiteral("Descrição"), QStringLiteral("Qtde"), QStringLiteral("Profissional"),
                        QStringLiteral("Valor"), QStringLiteral("CNS"), QStringLiteral("CBO")}});
    int item = 0;
    // The test for null is needed because in SQL a null group compared with '07' is not true, and
    // such items would vanish from the list. This select is limited to the competence; the OPM one
    // takes the whole attendance.
    const Linhas procedimentos = consulta(
        QStringLiteral("SELECT CPS2.GRUPOSUS, CPS2.CODIGOAMB, SERVICOS.A_NOME, CPS2.QUANTIDADE, MEDICOS.A_NOME, "
                       "CPS2.VALOR, MEDICOS.SUS, ESPECIALIDADE.CBOSUS ") +
            juncao +
            QStringLiteral("AND (CPS2.GRUPOSUS <> '07' OR CPS2.GRUPOSUS IS NULL) AND CPS2.APRESENTACAO = :APRES "
                           "ORDER BY CPS2.INDICE"),
        {{QStringLiteral("CODIGOCPS"), atendimento}, {QStringLiteral("APRES"), apresentacao}});
    for (const QVariantList& r : procedimentos) {
        // The sum is kept as Currency and only turned into a double for formatting, so the
        // additions do not gather rounding errors.
        const util::Currency valor = db::values::toCents(r[5]);
        total_ += valor;
        // Braced values are evaluated from left to right, so the item % 2 at the end already sees
        // the incremented number: item 1 is white and item 2 grey.
        linhas_.push_back({Tipo::Procedimento,
                           {QString::number(++item), limpo(r[0]) + limpo(r[1]), r[2].toString(), limpo(r[3]),
                            r[4].toString(), dinheiro(valor.toDouble()), limpo(r[6]), limpo(r[7])},
                           item % 2 == 0});
    }
    const QString obs = cps("OBSCPS").trimmed();
    if (!obs.isEmpty())
        linhas_.push_back({Tipo::Observacao, {QStringLiteral("Observações:\n") + obs}});
    linhas_.push_back({Tipo::CabecalhoOPM,
                       {QStringLiteral("DADOS DE OPME"), QStringLiteral("Item"), QStringLiteral("Codigo"),
                        QStringLiteral("Descrição"), QStringLiteral("Qtde"), QStringLiteral("CNPJ Fornec."),
                        QStringLiteral("CNPJ Fabric."), QStringLiteral("Lote"), QStringLiteral("Serie"),
                        QStringLiteral("Valor"), QStringLiteral("Registro Anvisa")}});
    // The OPM columns as the account stores them: ANVISA, PRESENHA (serial), TERMINAL (lot).
    const Linhas opm = consulta(
        QStringLiteral("SELECT CPS2.GRUPOSUS, CPS2.CODIGOAMB, SERVICOS.A_NOME, CPS2.QUANTIDADE, CPS2.SUSCNPJ, "
                       "CPS2.VALOR, CPS2.ANVISA, CPS2.TERMINAL, CPS2.PRESENHA, CPS2.SUSCNPJ_FABRICANTE ") +
            juncao + QStringLiteral("AND CPS2.GRUPOSUS = '07' ORDER BY CPS2.INDICE"),
        {{QStringLiteral("CODIGOCPS"), atendimento}});
    // The item number runs on from the procedures, but the shading has its own count: after five
    // procedures the first OPM is item 6 and white, the second is item 7 and grey.
    int opms = 0;
    for (const QVariantList& r : opm) {
        const util::Currency valor = db::values::toCents(r[5]);
        // Materials go into the same total as the procedures.
        total_ += valor;
        ++opms;
        linhas_.push_back({Tipo::OPM,
                           {QString::number(++item), limpo(r[0]) + limpo(r[1]), r[2].toString(), limpo(r[3]),
                            limpo(r[4]), dinheiro(valor.toDouble()), limpo(r[6]), limpo(r[7]), limpo(r[8]),
                            limpo(r[9])},
                           opms % 2 == 0});
    }
    linhas_.push_back({Tipo::CabecalhoCID,
                       {QStringLiteral("CID SECUNDÁRIO"), QStringLiteral("Caracteristica"), QStringLiteral("Descrição")}});
    // The subselect returns at most one description, so each CPS5 row gives exactly one line, even
    // when its code is absent from CID or appears there more than once.
    const Linhas cids = consulta(
        QStringLiteral("SELECT CPS5.CLASSEDIAG, (SELECT FIRST 1 CID.DESCR FROM CID WHERE CID.CID10 = CPS5.CID10) "
                       "FROM CPS5 WHERE CPS5.CODIGOCPS = :CODIGOCPS"),
        {{QStringLiteral("CODIGOCPS"), atendimento}});
    // Only class "1" prints as pre-existing; every other value, null included, falls to the second
    // text.
    for (const QVariantList& r : cids)
        linhas_.push_back({Tipo::CID,
                           {limpo(r[0]) == QLatin1String("1") ? QStringLiteral("PRE EXISTENTE")
                                                              : QStringLiteral("ADIQUIRIDO"),
                            r[1].toString()}});
    // Comes after both loops, since each of them adds to the total.
    poe("TOTAL", dinheiro(total_.toDouble()));
}

TRascunho_AIH& Rascunho_AIH()
{
    // The caller sets ward, bed, competence and treatment on the returned form before Imprime;
    // values it does not set may remain from earlier use.
    return FormaUnica<TRascunho_AIH>();
}
