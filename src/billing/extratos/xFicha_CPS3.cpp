/*
 * Prepares the account, or estimate, of an attendance: heading boxes, service lines, material and
 * medicine lines, and totals. Prepara() drives it all: it positions the attendance, patient, plan
 * and company datasets, fills the heading members, then passes one LinhasConta through the
 * services and the materials so that it gathers the totals. The order matters, because the later
 * steps read the current dataset rows and members set earlier, such as tipoCPS_ and valoracao_.
 * The free functions in extrato hold the code tables and the grouping rule, and need no database.
 * Concluido() drops the state that belongs to one run.
 */
#include "billing/extratos/xFicha_CPS3.h"

#include <QDateTime>
#include <QStringList>
#include <map>

#include "billing/extratos/xCaixasAutorizacao.h"
#include "printing/xImpressoInternacao.h"
#include "billing/pricing/xApelidoProc.h"
#include "core/xParametros.h"
#include "core/xPrecoMatMed.h"
#include "core/xRotinasDatas.h"
#include "core/xRotinasTexto.h"
#include "core/xSGBD.h"
#include "data/xConselhoSolicitante.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Barcode.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/BrFormat.h"
#include "platform/util/IniFile.h"
#include "printing/prescriptions/xCabecalhoEmpresa.h"
#include "printing/xCursorLinhas.h"

using extrato::LinhaCPS3;
using util::Currency;

namespace {
namespace WS_UNIDADE {

QString txt(db::DataSet& ds, const char* campo)
{
    return impresso_internacao::texto(ds, campo);
}

// True for "s" or " S " as well as "S". The text starts empty, so a parameter that yields no value
// counts as off.
bool parametroS(const char* chave)
{
    QString v;
    BuscaParametro(QString::fromLatin1(chave), v);
    return v.trimmed().toUpper() == QLatin1String("S");
}

// A null value gives empty text, which lets callers join the result without testing it first.
QString dataDe(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

QString horaDe(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDateTime().time().toString(QStringLiteral("hh:mm"));
}

}  // namespace WS_UNIDADE
}  // namespace

namespace extrato {

// Merges neighbouring rows of one product. Only the previous group is compared, so the input must
// arrive with equal products together: codes 7, 7, 9, 7 give three groups, not two. An empty list
// gives no groups.
std::vector<GrupoMatMedCPS3> AgrupaMatMedCPS3(const std::vector<ItemMatMedCPS3>& itens)
{
    std::vector<GrupoMatMedCPS3> grupos;
    for (std::size_t i = 0; i < itens.size(); ++i) {
        // primeiro is an index into itens, so a group is meaningful only beside the same unchanged
        // list.
        if (grupos.empty() || itens[grupos.back().primeiro].codigomm != itens[i].codigomm)
            grupos.push_back({i, 0, 0, {}});
        GrupoMatMedCPS3& g = grupos.back();
        g.quantidade += itens[i].quantidade;
        g.total += itens[i].total;
        // Each row is rounded before it is added, so this can differ from rounding the sum. Three
        // rows of 1.004 leave total at 3.012, which would round to 3.01, while arredondado is
        // 3.00.
        g.arredondado += Currency::cents(itens[i].total);
    }
    return grupos;
}

// Gives the heading for a billing code, or empty text for a code outside the table. Several
// headings are reached from two codes: 72000001 and 63130033 both give "Contraste".
QString CabecalhoMatMedCPS3(const QString& codigo)
{
    static const std::map<QString, QString> cabecalhos{
        {QStringLiteral("72140011"), QStringLiteral("Medicamento")},
        {QStringLiteral("63130025"), QStringLiteral("Medicamento")},
        {QStringLiteral("72140046"), QStringLiteral("Material Hospitalar")},
        {QStringLiteral("63130017"), QStringLiteral("Material Hospitalar")},
        {QStringLiteral("72000002"), QStringLiteral("Medicamento Especial")},
        {QStringLiteral("72000000"), QStringLiteral("Material Especial")},
        {QStringLiteral("72000001"), QStringLiteral("Contraste")},
        {QStringLiteral("63130033"), QStringLiteral("Contraste")},
        {QStringLiteral("72000008"), QStringLiteral("Ortese e Protese")},
        {QStringLiteral("63130041"), QStringLiteral("Ortese e Protese")},
        {QStringLiteral("72000009"), QStringLiteral("Sintese/Especial")},
        {QStringLiteral("63130050"), QStringLiteral("Sintese/Especial")}};
    const auto it = cabecalhos.find(codigo.trimmed());
    return it == cabecalhos.end() ? QString() : it->second;
}

// These are the two codes headed "Medicamento" in CabecalhoMatMedCPS3, so a change to one place
// needs the other. 72000002, "Medicamento Especial", does not count as a medicine here.
bool MedicamentoCPS3(const QString& codigo)
{
    const QString c = codigo.trimmed();
    return c == QLatin1String("72140011") || c == QLatin1String("63130025");
}

// Matches the whole unmasked code after trimming. The answer decides whether the emergency code
// may replace a service's code and whether a specialty may be added to its name.
bool ConsultaCPS3(const QString& codigo)
{
    static const QStringList consultas{QStringLiteral("00010014"), QStringLiteral("01010014"),
                                       QStringLiteral("10101012"), QStringLiteral("10101020"),
                                       QStringLiteral("10101039")};
    return consultas.contains(codigo.trimmed());
}

// Picks the position text by precedence: the post-anesthetic case, then the code table, then the
// percentage for the access route. For example, code 17120020 with via "1" gives "2", while a code
// outside the table with the same via gives "70%". An unknown via gives empty text.
QString PosicaoCPS3(const QString& codigoamb, const QString& grauParticipacao, bool posAnestesico, const QString& via)
{
    static const std::map<QString, QString> posicoes{{QStringLiteral("17120012"), QStringLiteral("1")},
                                                     {QStringLiteral("17120020"), QStringLiteral("2")},
                                                     {QStringLiteral("17120030"), QStringLiteral("3")},
                                                     {QStringLiteral("17120039"), QStringLiteral("4")}};
    const auto it = posicoes.find(codigoamb.trimmed());
    QString pos = it == posicoes.end() ? QString() : it->second;
    // Comes after the table lookup so that it overrides it: with the option on, grade "05" gives
    // "5" even for a code that the table knows.
    if (posAnestesico && grauParticipacao.trimmed() == QLatin1String("05"))
        pos = QStringLiteral("5");
    if (!pos.isEmpty())
        return pos;
    const QString v = via.trimmed();
    return v == QLatin1String("0")   ? QStringLiteral("100%")
           : v == QLatin1String("1") ? QStringLiteral("70%")
           : v == QLatin1String("2") ? QStringLiteral("50%")
                                     : QString();
}

}  // namespace extrato

TFicha_CPS3::TFicha_CPS3(TDados& d) : d_(d)
{
    monta();
}

TFicha_CPS3::~TFicha_CPS3() = default;

// The mode is kept in the label's caption, so the caption must be set before Prepara() composes
// the services.
bool TFicha_CPS3::cbhpm() const
{
    return x_CBHPM->caption.trimmed() == QLatin1String("CBHPM");
}

// Needs tipoCPS_, which Prepara() copies from its label; before that the answer reflects the
// previous run. The setting defaults to "1", so without a configuration file a "CPS de
// Procedimento" is for internal use.
bool TFicha_CPS3::usoInterno() const
{
    const QString ini = IniConfig ? IniConfig->readString(QStringLiteral("relatorios"), QStringLiteral("usointerno"),
                                                          QStringLiteral("1"))
                                  : QStringLiteral("1");
    return tipoCPS_ == QLatin1String("CPS de Procedimento") && ini.trimmed() == QLatin1String("1");
}

// Gives empty text before Prepara() and after Concluido(), when there is no valuation object to
// ask.
QString TFicha_CPS3::TraduzCodigoCBHPM(const QString& codigo, const QString& tipo) const
{
    return valoracao_ ? valoracao_->Traduz(codigo, tipo).texto : QString();
}

// Ends a run. Clearing the caption keeps the next document from inheriting this one's type, and
// the valuation goes because it was built for this document's plan.
void TFicha_CPS3::Concluido()
{
    w_TipoCPS->caption.clear();
    valoracao_.reset();
}

// Rebuilds every line and total for the current attendance, so it can be called again for another
// one. The datasets are positioned first, since the heading, the valuation and the line names all
// read their current rows.
void TFicha_CPS3::Prepara()
{
    namespace u = WS_UNIDADE;
    apelidos_.esquece();
    db::DataSet& cps = *d_.CPS1;
    // Closing and reopening runs the query again, so the account is built from the stored
    // attendance and not from values fetched earlier.
    cps.close();
    cps.open();
    // The patient has to be selected before preparaBeneficiario() reads the birth date, sex and
    // identity document.
    d_.FixaPaciente(u::txt(cps, "CODIGOPAC").trimmed());
    db::DataSet& plano = *d_.Convenio;
    if (!plano.active())
        plano.open();
    // Everything that depends on the plan reads this dataset's current row, including price
    // tables, substitute codes and naming options, so the move comes before all of it.
    plano.locate(QStringLiteral("CONVENIO"), cps.field(QStringLiteral("CONVENIO")).value());
    const db::Field& empresa = plano.field(QStringLiteral("EMPRESA"));
    // A plan with a null or non-positive EMPRESA keeps the current company. The switch comes
    // before the heading, which takes the company's name, tax number, logo and signature from
    // Empresas.
    if (!empresa.isNull() && empresa.asInteger() >= 1)
        d_.MudaEmpresa(empresa.asInteger());
    // Copied before the first call to usoInterno(), which compares this member and not the label.
    tipoCPS_ = w_TipoCPS->caption.trimmed();

    const extrato::PlanoCBHPM p = extrato::PlanoCBHPMDoConvenio(plano, *d_.conexoes().Fatura, d_.conexoes().TransFatura);
    // Made anew for each run, because it depends on the plan that was just located.
    // compoeServicos() uses it when the CBHPM mode is on.
    valoracao_ = std::make_unique<extrato::ValoracaoCBHPM>(*d_.conexoes().Fatura, d_.conexoes().TransFatura, p,
                                                           extrato::ValoracaoCBHPM::ConsultasExtrato());
    preparaCabecalho();
    // filme_ must be zero before compoeServicos(), which adds to it line by line. The four
    // category totals are overwritten below from linhas.
    honorarios_ = taxas_ = filme_ = material_ = medicamento_ = totalGeral_ = Currency();
    // One object serves both services and materials, so its totals are complete only after
    // compoeMatMed(); read earlier, they would lack the products.
    extrato::LinhasConta linhas(extrato::LayoutConta::Conta, *d_.conexoes().Fatura, d_.conexoes().TransFatura);
    compoeServicos(linhas);
    // Runs even when materials are not printed, because the grand total below needs the rows.
    leMatMed();
    compoeMatMed(linhas);
    honorarios_ = linhas.totais().honorarios;
    taxas_ = linhas.totais().taxas;
    material_ = linhas.totais().material;
    medicamento_ = linhas.totais().medicamento;

    // The grand total: every line's value rounded to cents, materials also when their list
    // does not print.
    totalGeral_ = Currency();
    for (const LinhaCPS3& l : servicos_)
        totalGeral_ += l.subtotal;
    for (const extrato::GrupoMatMedCPS3& g : extrato::AgrupaMatMedCPS3(itensMatMed_))
        totalGeral_ += g.arredondado;
    // Both conditions are needed: a plan of kind 13 with DESCONTO at 0 keeps the ordinary total
    // box, and so does a discount under another kind.
    desconto_ = plano.field(QStringLiteral("FROMCONVENIO")).asInteger() == 13 &&
                cps.field(QStringLiteral("DESCONTO")).asFloat() != 0;
    // The same boxes serve two layouts, so each branch sets every caption it shares with the
    // other; otherwise a discount from the previous document would remain.
    if (desconto_) {
        w_98->caption = QStringLiteral("Desconto");
        w_Desconto->caption = extrato::DinheiroConta(cps.field(QStringLiteral("DESCONTO")).asFloat());
        w_Liquido1->caption = extrato::DinheiroConta(cps.field(QStringLiteral("LIQUIDO")).asFloat());
        w_CPSProc->caption = usoInterno() ? QStringLiteral("USO INTERNO") : QString();
    } else {
        w_98->caption = QStringLiteral("(98) Total Anexo");
        w_Desconto->caption.clear();
        w_Liquido1->caption = usoInterno() ? QStringLiteral("USO INTERNO") : extrato::DinheiroConta(totalGeral_.toDouble());
        w_CPSProc->caption = usoInterno() ? QStringLiteral("USO INTERNO") : QString();
    }
    // These switches are set on every run, since the same report object may print an estimate
    // after an account. They read orcamento_ and observacoes_, filled by preparaCabecalho().
    Band_Titulo->enabled = !orcamento_;
    SubDetMatMed->enabled = ImprimeMatMed;
    QRSubDetail1->enabled = !observacoes_.isEmpty();
}

// Fills the heading in five steps. None reads a member that another sets, but all rely on
// Prepara() having positioned the datasets.
void TFicha_CPS3::preparaCabecalho()
{
    preparaDocumento();
    preparaProfissionais();
    preparaServicoPrincipal();
    preparaBeneficiario();
    preparaImagens();
}

// The document's number and bar code, its title (an estimate or an account), the signing
// company and the plan product.
void TFicha_CPS3::preparaDocumento()
{
    namespace u = WS_UNIDADE;
    db::DataSet& cps = *d_.CPS1;
    db::DataSet& plano = *d_.Convenio;
    db::DataSet& emp = *d_.Empresas;
    const int fromConvenio = plano.field(QStringLiteral("FROMCONVENIO")).asInteger();
    const QString codigocps = u::txt(cps, "CODIGOCPS").trimmed();
    codigoBarras_->text = codigocps;
    // A plan of kind 1 gets a suffix on the printed number only: document 1234 prints as "1234.01"
    // while its bar code stays "1234".
    documento_ = codigocps + (fromConvenio == 1 ? QStringLiteral(".01") : QString());
    w_CodigoCPS->caption = documento_;
    sus_ = fromConvenio == 10;
    const QString situacao = u::txt(cps, "A_SITUACAO").trimmed();
    // Situation "5" means an estimate. It changes the title here and later turns off Band_Titulo.
    orcamento_ = situacao == QLatin1String("5");
    titulo_ = orcamento_ ? QStringLiteral("ORÇAMENTO DE SERVIÇOS MÉDICO/HOSPITALARES")
                         : QStringLiteral("AUTORIZAÇÃO DE PAGAMENTO E CONTA DE SERVIÇOS MÉDICO/HOSPITALARES");
    w_Titulo->caption = titulo_;
    // The company name appears as signature when the company asks for it and the situation is not
    // "4"; otherwise the text is empty.
    assinatura_ = u::txt(emp, "ASSINATURA").trimmed() == QLatin1String("S") && situacao != QLatin1String("4")
                      ? u::txt(emp, "RAZAOSOCIAL").trimmed()
                      : QString();
    plano_.clear();
    // The product description is optional: with no PLANO, no ConvPlano dataset or no matching row,
    // plano_ stays empty.
    if (!u::txt(cps, "PLANO").trimmed().isEmpty() && d_.ConvPlano) {
        db::DataSet& cp = *d_.ConvPlano;
        if (!cp.active())
            cp.open();
        if (cp.locate(QStringLiteral("CODIGO"), cps.field(QStringLiteral("PLANO")).value()))
            plano_ = u::txt(cp, "DESCRICAO").trimmed();
    }
}

// The responsible and the requesting professionals with their councils.
void TFicha_CPS3::preparaProfissionais()
{
    namespace u = WS_UNIDADE;
    db::DataSet& cps = *d_.CPS1;
    db::Database& banco = *d_.conexoes().Fatura;
    db::Transaction* tr = d_.conexoes().TransFatura;
    // The responsible professional with the attendance's specialty.
    responsavel_ = responsavelConselho_ = QString();
    // This label stands when the query finds nobody, so the box then shows "C.R.M." without a
    // number.
    QString rotuloConselho = QStringLiteral("C.R.M.");
    {
        db::Statement q(banco, tr);
        // The specialty is the attendance's, not the one on the professional's record. As the join
        // is an inner one, an attendance without a matching specialty returns no row, and the name
        // stays empty too.
        q.setSql(QStringLiteral("SELECT FIRST 1 M.TIPOCONSELHO, M.A_NOME, M.A_CREMEB, M.UFCREMEB, E.NOME, E.PL "
                                "FROM MEDICOS M JOIN ESPECIALIDADE E ON E.CODESP = :ESPECIALIDADE "
                                "WHERE M.A_MEDICOS = :MEDRESP"));
        q.param(QStringLiteral("ESPECIALIDADE")).setValue(cps.field(QStringLiteral("ESPECIALIDADE")).value());
        q.param(QStringLiteral("MEDRESP")).setValue(cps.field(QStringLiteral("MEDRESP")).value());
        q.execute();
        if (q.next()) {
            rotuloConselho = q.value(0).toString().trimmed();
            // Column 5, PL, goes before column 4, the specialty's name, so the text reads as name,
            // three spaces, PL, hyphen, specialty.
            responsavel_ = q.value(1).toString().trimmed() + QStringLiteral("   ") + q.value(5).toString().trimmed() +
                           u'-' + q.value(4).toString().trimmed();
            responsavelConselho_ =
                q.value(2).toString().trimmed() + QStringLiteral(" / ") + q.value(3).toString().trimmed();
        }
    }
    // Joined outside the query block so that the label is present in both cases. Type "CRM",
    // number "1234" and state "BA" give "CRM 1234 / BA".
    responsavelConselho_ = rotuloConselho + u' ' + responsavelConselho_;
    // The requesting professional.
    solicitante_ = solicitanteConselho_ = QString();
    const QString solCremeb = u::txt(cps, "SOLCREMEB").trimmed();
    // Without a council number both requesting fields stay empty, and no lookup is made.
    if (!solCremeb.isEmpty()) {
        solicitanteConselho_ =
            ConselhoSolicitante(u::txt(cps, "SOLTIPO"), ApresentacaoConselho::Sigla) + u' ' + solCremeb;
        solicitante_ = db::scalar(banco, QStringLiteral("SELECT FIRST 1 NOME FROM MEDICOSOLICITANTE WHERE CRM = :CRM"),
                                  {{QStringLiteral("CRM"), solCremeb}}, tr)
                           .toString()
                           .trimmed();
    }
}

// The main service's name and code, and the CID.
void TFicha_CPS3::preparaServicoPrincipal()
{
    namespace u = WS_UNIDADE;
    db::DataSet& cps = *d_.CPS1;
    db::DataSet& plano = *d_.Convenio;
    db::Database& banco = *d_.conexoes().Fatura;
    db::Transaction* tr = d_.conexoes().TransFatura;
    const QString principal = u::txt(cps, "PRINCIPAL").trimmed();
    servicoPrincipal_.clear();
    // Looks in the plan's TABHON table first and then in TABTAXA, stopping at the first name
    // found. A null table is skipped, and with neither match the name stays empty.
    if (!principal.isEmpty())
        for (const char* tabela : {"TABHON", "TABTAXA"}) {
            const QVariant t = plano.field(QString::fromLatin1(tabela)).value();
            if (t.isNull())
                continue;
            servicoPrincipal_ = db::scalar(banco,
                                           QStringLiteral("SELECT FIRST 1 A_NOME FROM SERVICOS WHERE A_CODAMB = :CODIGO "
                                                          "AND TABELA = :TABELA"),
                                           {{QStringLiteral("CODIGO"), principal}, {QStringLiteral("TABELA"), t}}, tr)
                                    .toString()
                                    .trimmed();
            if (!servicoPrincipal_.isEmpty())
                break;
        }
    const int tipo = cps.field(QStringLiteral("CODIGOPLA")).asInteger();
    const QString codemerg = u::txt(plano, "CODEMERG").trimmed();
    // A consultation in an attendance of type 2 shows the plan's emergency code, when there is
    // one, in place of its own. That code is masked directly, without the alias lookup that other
    // codes go through. compoeServicos() applies the same rule to its lines outside CBHPM mode, so
    // the two should change together.
    if (extrato::ConsultaCPS3(principal) && tipo == 2 && !codemerg.isEmpty())
        codigoPrincipal_ = extrato::MascaraConta(codemerg);
    else
        codigoPrincipal_ = principal.isEmpty() ? QString() : MascaraCodAmb(apelidos_.ApelidoProc(d_, principal));
    cid_ = u::txt(cps, "A_CID").trimmed();
}

// The plan, provider, beneficiary, authorization and stay boxes.
void TFicha_CPS3::preparaBeneficiario()
{
    namespace u = WS_UNIDADE;
    db::DataSet& cps = *d_.CPS1;
    db::DataSet& plano = *d_.Convenio;
    db::DataSet& emp = *d_.Empresas;
    convenio_ = u::txt(plano, "A_NOME").trimmed();
    codigoConvenio_ = u::txt(plano, "CONVENIO").trimmed();
    prestador_ = u::txt(emp, "RAZAOSOCIAL").trimmed();
    codCred_ = u::txt(plano, "CODCRED").trimmed();
    // The plan's credential identifies the provider; the company's tax number stands in when it is
    // blank.
    if (codCred_.isEmpty())
        codCred_ = u::txt(emp, "CNPJ").trimmed();
    tipoAtendimento_ = u::txt(cps, "CODIGOPLA").trimmed();
    beneficiario_ = u::txt(cps, "CODIGOPAC").trimmed() + QStringLiteral(" - ") + u::txt(cps, "A_NOME").trimmed();
    db::DataSet& pac = *d_.Paciente;
    const QDate nasc = pac.field(QStringLiteral("NASC")).asDate();
    nascimento_ = nasc.isValid() ? nasc.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    sexo_ = u::txt(pac, "SEXO").trimmed();
    rg_ = u::txt(pac, "IDENTIDADE").trimmed();
    matricula_ = u::txt(cps, "MATRICULA").trimmed();
    const QDate datafat = cps.field(QStringLiteral("A_DATAFAT")).asDate();
    // Age is counted up to the attendance's A_DATAFAT, not today, so a reprint shows the same age.
    // The parameter chooses between the written-out form and plain years; an invalid birth date
    // leaves the box empty.
    idade_ = nasc.isValid() ? (u::parametroS("idadecompleta") ? IdadeExtenso(datafat, nasc)
                                                               : QString::number(IdadeAnos(datafat, nasc)))
                            : QString();
    const QString guia = u::txt(cps, "A_GUIA").trimmed();
    // The guide number replaces AUTORIZA only when the parameter is on and the guide is filled.
    // biometria_ below takes the guide in either case.
    autoriza_ = u::parametroS("GUIAouAUTORIZA") && !guia.isEmpty() ? guia : u::txt(cps, "AUTORIZA").trimmed();
    dataAutoriza_ = u::dataDe(cps.field(QStringLiteral("DATAAUTORIZA")).value());
    biometria_ = guia;
    // The separating space is added even when a part is null, so a stay with no exit recorded
    // gives a single space, not empty text.
    entrada_ = u::dataDe(cps.field(QStringLiteral("A_DATAFAT")).value()) + u' ' +
               u::horaDe(cps.field(QStringLiteral("A_HORA")).value());
    saida_ = u::dataDe(cps.field(QStringLiteral("DATASAIDA")).value()) + u' ' +
             u::horaDe(cps.field(QStringLiteral("HORASAIDA")).value());
    const QString dataFat = u::dataDe(cps.field(QStringLiteral("A_DATA")).value());
    // The period starts and ends on the same date, A_DATA, and the instalment is fixed at 01.
    faturamento_ = dataFat + QStringLiteral(" a ") + dataFat + QStringLiteral("  Parcela: 01");
    prestadorAssinatura_ = u::txt(emp, "TIPOEMPRESA").trimmed() == QLatin1String("3")
                               ? QStringLiteral("Diretor (Assinatura sobre Carimbo)")
                               : QStringLiteral("Prestador (Assinatura sobre Carimbo)");
    // Trimmed so that a note made of blanks counts as none; Prepara() then turns its band off.
    observacoes_ = u::txt(cps, "OBSCPS").trimmed();
}

// The company's logo and stamp.
void TFicha_CPS3::preparaImagens()
{
    db::DataSet& emp = *d_.Empresas;
    // The field's existence is tested before its value, because the company dataset may come
    // without a LOGO column.
    logo_ = emp.findField(QStringLiteral("LOGO")) && !emp.field(QStringLiteral("LOGO")).isNull()
                ? emp.field(QStringLiteral("LOGO")).asBytes()
                : QByteArray();
    carimbo_.clear();
    // The stamp is in a separate image database with its own transaction. Without that connection
    // the member stays empty, and not left over from the previous company.
    if (SGBD && SGBD->Imagens)
        carimbo_ = db::scalar(*SGBD->Imagens,
                              QStringLiteral("SELECT FIRST 1 IMAGEM FROM IMAGENS WHERE TIPO = :TIPO AND NOME = UPPER(:NOME)"),
                              {{QStringLiteral("TIPO"), QStringLiteral("empresa")}, {QStringLiteral("NOME"), QStringLiteral("CARIMBO")}},
                              SGBD->TransImagens)
                       .toByteArray();
}

// Builds the printed name of the current service row. Most rows return base; consultations of
// plans marked for specialty can take another service's name or a suffix. consultaSemMedico
// reports that neither a specialty nor a physician was given, and the caller does the warning.
QString TFicha_CPS3::nomeServico(db::DataSet& itens, bool& consultaSemMedico) const
{
    namespace u = WS_UNIDADE;
    consultaSemMedico = false;
    db::DataSet& plano = *d_.Convenio;
    const QString codigoamb = u::txt(itens, "CODIGOAMB").trimmed();
    const QString apelido = u::txt(itens, "APELIDO").trimmed();
    // The alias is used when it is filled and the parameter allows it; otherwise the procedure's
    // own name.
    const QString base = !apelido.isEmpty() && u::parametroS("MostraApelidoC") ? apelido
                                                                                : u::txt(itens, "NOMEPROCEDIMENTO");
    if (u::txt(plano, "ESPECIALIDADE").trimmed() != QLatin1String("S") || !extrato::ConsultaCPS3(codigoamb))
        return base;
    db::Database& banco = *d_.conexoes().Fatura;
    db::Transaction* tr = d_.conexoes().TransFatura;
    QVariant especialidade = itens.field(QStringLiteral("ESPECIALIDADE")).value();
    // The row's own specialty wins. Only when it is blank is the physician's used, and a null or 0
    // physician raises the flag and leaves the specialty unknown.
    if (especialidade.isNull() || especialidade.toString().trimmed().isEmpty()) {
        const QVariant medico = itens.field(QStringLiteral("A_MEDICOS")).value();
        if (medico.isNull() || medico.toInt() == 0) {
            consultaSemMedico = true;
        } else {
            especialidade = db::scalar(banco, QStringLiteral("SELECT FIRST 1 ESPECIAL FROM MEDICOS WHERE A_MEDICOS = :M"),
                                       {{QStringLiteral("M"), medico}}, tr);
        }
    }
    QString nomeEspecialidade;
    if (!especialidade.isNull() && !especialidade.toString().trimmed().isEmpty())
        nomeEspecialidade = db::scalar(banco, QStringLiteral("SELECT FIRST 1 NOME FROM ESPECIALIDADE WHERE CODESP = :C"),
                                       {{QStringLiteral("C"), especialidade.toString().trimmed()}}, tr)
                                .toString()
                                .trimmed();
    const QString codigoamb1 = u::txt(itens, "CODIGOAMB1").trimmed();
    // A second code takes precedence over the specialty: the name it has in the plan's tables is
    // returned as it is, with no suffix. If neither table knows it, the specialty rule below still
    // applies.
    if (!codigoamb1.isEmpty()) {
        for (const char* tabela : {"TABHON", "TABTAXA"}) {
            const QVariant t = plano.field(QString::fromLatin1(tabela)).value();
            if (t.isNull())
                continue;
            const QString nome =
                db::scalar(banco, QStringLiteral("SELECT FIRST 1 A_NOME FROM SERVICOS WHERE A_CODAMB = :C AND TABELA = :T"),
                           {{QStringLiteral("C"), codigoamb1}, {QStringLiteral("T"), t}}, tr)
                    .toString();
            if (!nome.isEmpty())
                return nome;
        }
    }
    if (nomeEspecialidade.isEmpty())
        return base;
    // Type 2 replaces the specialty in the suffix: "Consulta" with "Cardiologia" gives "Consulta
    // (Pronto Socorro)" for type 2 and "Consulta (Cardiologia)" otherwise. Either suffix needs a
    // specialty name, because a blank one has already returned base.
    if (d_.CPS1->field(QStringLiteral("CODIGOPLA")).asInteger() == 2)
        return base + QStringLiteral(" (Pronto Socorro)");
    return base + QStringLiteral(" (") + nomeEspecialidade + u')';
}

// Fills servicos_ through linhas.servicos(), which calls the lambda with a service and its line.
// The lambda sets code, name, position and dates, and returns the value to charge. Values that are
// the same for the whole attendance are read once, before the walk.
void TFicha_CPS3::compoeServicos(extrato::LinhasConta& linhas)
{
    namespace u = WS_UNIDADE;
    servicos_.clear();
    db::DataSet& plano = *d_.Convenio;
    db::DataSet& cps = *d_.CPS1;
    const bool modoCBHPM = cbhpm();
    const int tipo = cps.field(QStringLiteral("CODIGOPLA")).asInteger();
    const int origem = cps.field(QStringLiteral("ORIGEM")).asInteger();
    const QString codemerg = u::txt(plano, "CODEMERG").trimmed();
    const bool comTabCBHPM = !u::txt(plano, "TABCBHPM").trimmed().isEmpty() &&
                             plano.field(QStringLiteral("TABCBHPM")).asInteger() != 0;
    const bool posAnestesico = u::parametroS("CampoPosAnestesicoPlanserv");
    const bool interno = usoInterno();
    const QString emerg = tipo == 2 ? QStringLiteral("S") : QString();
    // Declared outside the lambda because it has to survive from one row to the next: assistant
    // rows refer back to it.
    QString ultimoPrincipal;
    linhas.servicos(*d_.CPS2, servicos_, [&](db::DataSet& itens, const extrato::ServicoConta& s, LinhaCPS3& l) {
        const QString& codigoamb = s.codigoamb;
        const QString codigoamb1 = u::txt(itens, "CODIGOAMB1").trimmed();
        // The second code, when filled, is the one translated and printed; tests on the kind of
        // service still use codigoamb.
        const QString codigo = codigoamb1.isEmpty() ? codigoamb : codigoamb1;
        // Codes starting with 1712 are assistants' rows. They don't update ultimoPrincipal, so
        // several in a row all point to the same main service.
        const bool assistente = codigoamb.startsWith(QLatin1String("1712"));
        if (!assistente)
            ultimoPrincipal = codigoamb;
        double valor = s.valor;
        // In CBHPM mode both the printed code and the value come from the valuation. Outside it,
        // the value recorded for the service is kept.
        if (modoCBHPM) {
            const extrato::TraducaoCBHPM t = valoracao_->Traduz(apelidos_.ApelidoProc(d_, codigo), s.tipo);
            l.codigo = t.texto;
            valor = valoracao_->Valor({codigoamb, s.tipo, u::txt(itens, "DHE"), s.valor, s.quantidade}, t);
        } else {
            if (extrato::ConsultaCPS3(codigo) && tipo == 2 && !codemerg.isEmpty())
                l.codigo = extrato::MascaraConta(codemerg);
            else
                l.codigo = MascaraCodAmb(apelidos_.ApelidoProc(d_, codigo));
            // For plans with a CBHPM table, type 1, and type 3 unless its origin is 2, print the
            // row's own code and not the second one. It can't undo the emergency code above, which
            // needs type 2.
            if (comTabCBHPM && (tipo == 1 || (tipo == 3 && origem != 2)))
                l.codigo = MascaraCodAmb(apelidos_.ApelidoProc(d_, codigoamb));
        }
        // Placed last so that it overrides the code chosen in either mode. A row 30101010 followed
        // by 17120012 without a second code prints the masked 30101010 on both lines, which ties
        // the assistant to the surgery.
        if (assistente)
            l.codigo = extrato::MascaraConta(codigoamb1.isEmpty() ? ultimoPrincipal : codigoamb1);
        bool semMedico = false;
        l.nome = nomeServico(itens, semMedico);
        // The message only informs: after it is closed, the row is still composed and charged.
        if (semMedico)
            ui::Dialogs::message(ui::Error,
                                 QStringLiteral("O médico no procedimento ") + codigoamb +
                                     QStringLiteral(" não foi selecionado"),
                                 {ui::Button::Ok}, ui::Button::None, QStringLiteral("Médico vazio"));
        const QString senha = u::txt(itens, "SENHA").trimmed();
        // Appended after nomeServico() has finished, so it follows any specialty suffix: "Consulta
        // (Cardiologia) (123)".
        if (!senha.isEmpty())
            l.nome += QStringLiteral(" (") + senha + u')';
        const double filme = itens.field(QStringLiteral("A_FILME")).asFloat();
        // Film is summed apart from the line's value; zero or negative amounts are left out.
        if (filme > 0)
            filme_ += Currency::fromDouble(filme);
        l.pos = extrato::PosicaoCPS3(codigoamb, u::txt(itens, "GRAUPARTICIPACAO"), posAnestesico, u::txt(itens, "VIA"));
        // Internal documents put the time of DATA1 before the position, so "1" becomes "08:30 1".
        if (interno)
            l.pos = itens.field(QStringLiteral("DATA1")).asDateTime().time().toString(QStringLiteral("hh:mm")) + u' ' + l.pos;
        l.emerg = emerg;
        l.dhe = u::txt(itens, "DHE").trimmed();
        l.data = u::dataDe(itens.field(QStringLiteral("DATA")).value());
        // Handed back to linhas.servicos() as this service's value, so the CBHPM valuation takes
        // effect through this return.
        return valor;
    });
}

// Loads the chargeable products of the attendance into itensMatMed_, for both the printed list and
// the grand total. Rows marked with anything but 'S' or null in COBRAR are excluded.
void TFicha_CPS3::leMatMed()
{
    itensMatMed_.clear();
    // ORDER BY 10 sorts by CODAMBREAL, the tenth column, so a column added before it would change
    // the sort. Name and INDICE follow, which brings rows of one product together for
    // AgrupaMatMedCPS3(). MATMED is an outer join, so a product missing from it still enters the
    // total.
    db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
    // The plan's own code of a product when it has one, else the product's; in billing-code
    // then name order.
    q.setSql(QStringLiteral(
        "SELECT CPS3.CODIGOMM, CPS3.DATA, CPS3.QUANTIDADE, CPS3.TOTAL, MATMED.A_NOME, MATMED.A_LABO, MATMED.APRESENTA,\n"
        "  MATMED.BRASINDICE AS BRASINDICE2, MATMED.SIMPRO,\n"
        "  COALESCE(NULLIF(TRIM((SELECT FIRST 1 MC.A_CODAMB FROM MATMEDCONV MC WHERE MC.CODIGOMM = CPS3.CODIGOMM\n"
        "    AND MC.CONVENIO = CPS1.CONVENIO AND MC.A_CODAMB IS NOT NULL AND TRIM(MC.A_CODAMB) <> '')), ''),\n"
        "    MATMED.A_CODAMB) AS CODAMBREAL\n"
        "FROM CPS3\n"
        "JOIN CPS1 ON CPS1.CODIGOCPS = CPS3.CODIGOCPS\n"
        "LEFT JOIN MATMED ON MATMED.CODIGOMM = CPS3.CODIGOMM\n"
        "LEFT JOIN MEDICOS ON MEDICOS.A_MEDICOS = CPS3.A_MEDICOS\n"
        "WHERE CPS3.CODIGOCPS = :CODIGOCPS AND (CPS3.COBRAR = 'S' OR CPS3.COBRAR IS NULL)\n"
        "ORDER BY 10, MATMED.A_NOME, CPS3.INDICE"));
    q.param(QStringLiteral("CODIGOCPS")).setValue(d_.CPS1->field(QStringLiteral("CODIGOCPS")).value());
    q.execute();
    while (q.next()) {
        extrato::ItemMatMedCPS3 m;
        // Values are read by position from 0, so index 9 here is the column that ORDER BY calls
        // 10. Keep these indexes in step with the SELECT list.
        m.codigomm = q.value(0).toInt();
        m.data = q.value(1).toDateTime().date();
        m.quantidade = q.value(2).toDouble();
        m.total = q.value(3).toDouble();
        m.nome = q.value(4).toString().trimmed();
        m.laboratorio = q.value(5).toString().trimmed();
        m.apresenta = q.value(6).toString();
        m.brasindice = q.value(7).toString().trimmed();
        m.simpro = q.value(8).isNull() ? QString() : q.value(8).toString().trimmed();
        m.codAmbReal = q.value(9).toString().trimmed();
        itensMatMed_.push_back(m);
    }
}

// Builds a product's printed name in layers: generic or own name, measure, laboratory, then one
// code in parentheses. The medicamento flag selects which company setting controls the laboratory.
QString TFicha_CPS3::nomeMatMed(const extrato::ItemMatMedCPS3& m, bool medicamento) const
{
    namespace u = WS_UNIDADE;
    db::DataSet& plano = *d_.Convenio;
    db::DataSet& emp = *d_.Empresas;
    QString nome;
    // The generic name needs both the plan's consent and the parameter. The measure option below
    // applies only to the product's own name.
    if (u::txt(plano, "PAGTGENERICO").trimmed() == QLatin1String("S") && u::parametroS("ImprimirNomeGenerico"))
        nome = NomeBrasindice(*d_.conexoes().Fatura, m.codigomm, QStringLiteral("N"), QStringLiteral("N")).trimmed();
    else {
        nome = m.nome;
        const QString medida =
            IniConfig ? IniConfig->readString(QStringLiteral("main"), QStringLiteral("informamedida"), QStringLiteral("0"))
                      : QStringLiteral("0");
        // Adds the first three characters of the presentation, so "AMP 10ML" contributes " - AMP".
        if (medida.trimmed() == QLatin1String("1"))
            nome += QStringLiteral(" - ") + m.apresenta.left(3);
    }
    if (u::txt(emp, medicamento ? "MARCAMED" : "MARCAMAT").trimmed() == QLatin1String("S"))
        nome += QStringLiteral(", ") + m.laboratorio;
    // The plan's own registration is tried first. Its NOVONOME, if filled, replaces everything
    // built so far, laboratory included; if blank, the built name is kept and only the code is
    // added. With code "900", "Soro" becomes "Soro (900)".
    db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT FIRST 1 CODTISS, NOVONOME FROM MATMEDCONV WHERE CODIGOMM = :CODIGOMM "
                            "AND CONVENIO = :CONVENIO AND CODTISS IS NOT NULL"));
    q.param(QStringLiteral("CODIGOMM")).setValue(m.codigomm);
    q.param(QStringLiteral("CONVENIO")).setValue(plano.field(QStringLiteral("CONVENIO")).value());
    q.execute();
    if (q.next()) {
        const QString tiss = q.value(0).toString().trimmed();
        const QString novo = q.value(1).toString().trimmed();
        return novo.isEmpty() ? nome + QStringLiteral(" (") + tiss + u')' : novo + QStringLiteral(" (") + tiss + u')';
    }
    // Without a plan code, the BRASINDICE code is used, and SIMPRO only if that is blank. A SIMPRO
    // of "0" counts as none, so the name is then returned without parentheses.
    if (!m.brasindice.isEmpty())
        return nome + QStringLiteral(" (") + m.brasindice + u')';
    if (!m.simpro.isEmpty() && m.simpro != QLatin1String("0"))
        return nome + QStringLiteral(" (") + m.simpro + u')';
    return nome;
}

// Turns the rows read by leMatMed() into printed lines, one for each product group, and passes
// their amounts to linhas.
void TFicha_CPS3::compoeMatMed(extrato::LinhasConta& linhas)
{
    namespace u = WS_UNIDADE;
    // Cleared before the early return, so turning the list off doesn't leave lines from a previous
    // run. In that case linhas receives no product amounts either, although Prepara() still counts
    // the products in the grand total.
    matMed_.clear();
    if (!ImprimeMatMed)
        return;
    db::DataSet& plano = *d_.Convenio;
    const QString codmed = u::txt(plano, "CODMED").trimmed();
    const QString codesp = u::txt(plano, "CODESP").trimmed();
    for (const extrato::GrupoMatMedCPS3& g : extrato::AgrupaMatMedCPS3(itensMatMed_)) {
        // The group's first row supplies the code, name and date; quantity and totals come from
        // the whole group.
        const extrato::ItemMatMedCPS3& m = itensMatMed_[g.primeiro];
        LinhaCPS3 l;
        const bool medicamento = linhas.regras().medicamento(m.codAmbReal);
        // The plan can substitute the printed code: CODMED for medicines, and CODESP for rows
        // under 72000000. The medicine test comes first, and a blank substitute keeps the
        // product's code.
        QString codigo = m.codAmbReal;
        if (medicamento && !codmed.isEmpty())
            codigo = codmed;
        else if (m.codAmbReal == QLatin1String("72000000") && !codesp.isEmpty())
            codigo = codesp;
        l.codigo = extrato::MascaraConta(codigo);
        l.nome = nomeMatMed(m, medicamento);
        // The date of the group's first row.
        l.data = m.data.isValid() ? m.data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        // The product's own code is passed here, not the substitute already masked in l.codigo, so
        // the plan's replacement affects only what the line shows. The exact and the cent-rounded
        // totals both go along.
        linhas.matMed({m.codAmbReal, g.quantidade, g.total, g.arredondado}, l, matMed_);
    }
}
