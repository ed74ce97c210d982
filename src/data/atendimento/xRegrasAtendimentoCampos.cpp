// Field checks of the attendance header: they run whenever a value is assigned, by a
// control or by code, refuse what breaks the hospital's and the health plan's rules and
// fill the columns that follow from the value.
#include "data/atendimento/xRegrasAtendimento.h"

#include "data/atendimento/xMatriculaConvenio.h"
#include "data/atendimento/xRegrasAtendimentoComum.h"
#include "data/xDados.h"
#include "platform/db/Statement.h"
#include "core/xRotinasDocumentos.h"
#include "data/cadastros/xChecaDocumentos.h"

using namespace atendimento;

namespace {

// Shown with a number in parentheses that tells which lock check raised it: 3 and 4 come from the
// A_DATAFAT check, while 5 and 6 go with the other text for A_DATA.
const QString textoTravaData = QStringLiteral(
    "Impossivel Incluir/Modificar/Excluir em Data < que o limite\restabelecido p/ o Convêno para Atualização de "
    "Dados.\rConf. de Faturamento->Trava de Faturamento");
const QString textoTravaCopia = QStringLiteral(
    "Impossivel Modificar/Excluir em Data < que o limite\restabelecido p/ o Convêno ref. Atualização de "
    "Dados.\rConf. de Faturamento->Trava de Faturamento");

// Only the first ten characters count, so "05/03/2024 14:30" reads as 5 March 2024. Text in
// another shape gives an invalid date, which the caller leaves out of its comparison.
QDate dataDoTexto(const QString& texto)
{
    return QDate::fromString(texto.trimmed().left(10), QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

// Loads the chosen patient and copies his data into the attendance. An unknown patient is refused
// before anything is filled, and missing registry data only brings warnings.
void TRegrasAtendimento::CPS1CODIGOPACValidate(db::Field& f)
{
    db::DataSet& cps1 = f.dataSet();
    const TDados::Conexoes& c = dados_.conexoes();
    db::Statement q(*c.Fatura, c.TransFatura);
    q.setSql(QStringLiteral("SELECT A_NOME, SEXO, NASC, MATRICULA, VALIDADE, ENDERECO, IDENTIDADE, OBSERVACAO, "
                            "CONVPLANO FROM PACIENTE WHERE CODIGOPAC = :CODIGOPAC"));
    q.param(QStringLiteral("CODIGOPAC")).setValue(f.asLargeInt());
    q.execute();
    if (!q.next())
        recusa(ui::Error, QStringLiteral("Paciente não Cadastrado!"));
    const auto coluna = [&q](const char* nome) { return q.value(QString::fromLatin1(nome)); };
    // The columns are copied out before the statement closes, since the assignments below can
    // start other validations with queries of their own.
    const QVariant nome = coluna("A_NOME"), sexo = coluna("SEXO"), nasc = coluna("NASC"),
                   matricula = coluna("MATRICULA"), validade = coluna("VALIDADE"), endereco = coluna("ENDERECO"),
                   identidade = coluna("IDENTIDADE"), observacao = coluna("OBSERVACAO"), plano = coluna("CONVPLANO");
    q.close();

    atribui(QStringLiteral("A_NOME"), nome);
    // The sex and birth date shown with the attendance follow its patient at once, so
    // that the diagnosis checks see the patient just chosen.
    atribui(QStringLiteral("SEXO"), sexo);
    atribui(QStringLiteral("NASC"), nasc);
    // An existing attendance keeps its own card number, entry date and hour when its patient
    // changes; only a new one receives them here.
    if (cps1.state() == db::State::Insert) {
        // With the parameter on, the registry's number replaces what the record has, even with an
        // empty one, while a null expiry date leaves A_VALIDADE alone.
        if (ValorParametro("ImportaMatricula") == QLatin1String("S")) {
            atribui(QStringLiteral("MATRICULA"), matricula.toString());
            if (!validade.isNull())
                atribui(QStringLiteral("A_VALIDADE"), validade);
        }
        // This assignment runs the A_DATAFAT check, which can refuse today's date and also copies
        // it into A_DATA.
        atribui(QStringLiteral("A_DATAFAT"), meiaNoite(hoje()));
        atribui(QStringLiteral("A_HORA"), horaDoDia(QTime::currentTime()));
        // However the patient was chosen (typed, listed, read from a finger, just
        // registered), a new attendance carries his member number unless one was typed:
        // the guides refuse to print without it.
        const bool militar = dados_.Empresas->field(QStringLiteral("TIPOEMPRESA")).asString() == QLatin1String("4");
        // In a military institution the registry's number replaces a typed one; elsewhere it only
        // fills a blank. An empty registry number changes nothing here.
        if (!matricula.toString().isEmpty() &&
            (militar || cps1.field(QStringLiteral("MATRICULA")).asString().trimmed().isEmpty()))
            atribui(QStringLiteral("MATRICULA"), matricula.toString());
    }
    if (endereco.toString().isEmpty())
        ui::Dialogs::warning(QStringLiteral("Favor completar dados cadastrais do Paciente. Endereço"));
    if (identidade.toString().isEmpty())
        ui::Dialogs::warning(QStringLiteral("Favor completar dados cadastrais do Paciente. Identidade"));
    if (!observacao.toString().isEmpty())
        ui::Dialogs::warning(QStringLiteral("Observação Importante!\r") + observacao.toString());
    // The patient's plan is a default only: a PLANO already in the attendance stays.
    if (!plano.isNull() && cps1.field(QStringLiteral("PLANO")).isNull())
        atribui(QStringLiteral("PLANO"), plano);
}

// Finds the plan in the shared Convenio dataset and leaves it positioned there. The checks of
// CODIGOPLA, A_DATAFAT and MATRICULA read their rules from that current row, so moving the dataset
// elsewhere changes what they enforce.
void TRegrasAtendimento::CPS1CONVENIOValidate(db::Field& f)
{
    db::DataSet& convenio = *dados_.Convenio;
    if (!convenio.active())
        convenio.open();
    if (!convenio.locate(QStringLiteral("CONVENIO"), f.value()))
        recusa(ui::Error, QStringLiteral("Convênio não cadastrado."));
    // "C" marks a plan the institution no longer works with and "B" one suspended for now; both
    // are refused, whatever the state of the record. Other values pass.
    const QString liberado = convenio.field(QStringLiteral("LIBERADO")).asString();
    if (liberado == QLatin1String("C"))
        recusa(ui::Information, QStringLiteral("A Instituição não tem mais nenhum vinculo com o convênio selecionado"));
    if (liberado == QLatin1String("B"))
        recusa(ui::Information, QStringLiteral("O atendimento pelo convênio selecionado está suspenso provisoriamente."));
    const QString mensagem = convenio.field(QStringLiteral("MENSAGEM")).asString();
    // The plan's notice appears only on a new attendance, not when an old one is edited.
    if (f.dataSet().state() == db::State::Insert && !mensagem.isEmpty())
        ui::Dialogs::information(mensagem);
}

// Checks that the plan accepts the attendance type, using the row left current in Convenio, and
// shows the plan's notice for that type on a new attendance.
void TRegrasAtendimento::CPS1CODIGOPLAValidate(db::Field& f)
{
    db::DataSet& cps1 = f.dataSet();
    db::DataSet& convenio = *dados_.Convenio;
    // Without a current plan row there is no rule to read, so the type passes.
    if (!convenio.active() || convenio.isEmpty())
        return;
    const int tipo = f.asInteger();
    const bool inserindo = cps1.state() == db::State::Insert;
    if (inserindo) {
        // Types 1, 2 and 3 each have their own notice column; for any other type the null pointer
        // means there is nothing to show.
        const char* coluna = tipo == 1 ? "MENSAGEM" : tipo == 2 ? "MENSAGEM1" : tipo == 3 ? "MENSAGEM2" : nullptr;
        if (coluna) {
            const QString mensagem = convenio.field(QString::fromLatin1(coluna)).asString();
            if (!mensagem.isEmpty())
                ui::Dialogs::information(mensagem);
        }
    }
    // With no plan in the attendance yet, the current Convenio row does not belong to it and must
    // not decide.
    if (cps1.field(QStringLiteral("CONVENIO")).asInteger() == 0)
        return;
    // The plan registry stores an unticked kind as an empty text or a single blank.
    const auto atende = [&convenio](const char* coluna) {
        // Trimming makes a single blank count as unticked; any other text means the plan covers
        // the kind.
        return !convenio.field(QString::fromLatin1(coluna)).asString().trimmed().isEmpty();
    };
    if (tipo == 1 && !atende("AMBULATORIO"))
        recusa(ui::Error, QStringLiteral("Não Liberado atendimento do Convênio para o ambulatório"));
    if (tipo == 2 && !atende("EMERGENCIA"))
        recusa(ui::Error, QStringLiteral("Não Liberado atendimento do Convênio para o Emergência"));
    if (tipo != 3 && tipo != 7 && inserindo)
        atribui(QStringLiteral("TIPOATEND"), QStringLiteral("5"));
}

// Checks the entry date against the company's limits and then against the plan's billing locks,
// and copies it to A_DATA once it has passed. An empty date skips the checks but is still copied.
void TRegrasAtendimento::CPS1A_DATAFATValidate(db::Field& f)
{
    db::DataSet& cps1 = f.dataSet();
    const QDate d = dataDe(f);
    if (d.isValid()) {
        // Both limits are inclusive, and a limit left empty does not restrict: a date equal to
        // P_DATAMIN or P_DATAMAX passes.
        const QDate minima = dataDe(dados_.Empresas->field(QStringLiteral("P_DATAMIN")));
        const QDate maxima = dataDe(dados_.Empresas->field(QStringLiteral("P_DATAMAX")));
        if (minima.isValid() && minima > d)
            recusa(ui::Error, QStringLiteral("Impossivel C.P.S. em Data < que o\rLimite definido pelo C.P.D."));
        if (maxima.isValid() && maxima < d)
            recusa(ui::Error, QStringLiteral("Impossivel C.P.S. em Data > que o\rLimite definido pelo C.P.D."));
        db::DataSet& convenio = *dados_.Convenio;
        if (convenio.active() && !convenio.isEmpty()) {
            // The type decides which lock applies: TRAVAEM for type 1 and TRAVAEM1 for type 2.
            const int tipo = cps1.field(QStringLiteral("CODIGOPLA")).asInteger();
            const QDate trava = dataDe(convenio.field(QStringLiteral("TRAVAEM")));
            const QDate trava1 = dataDe(convenio.field(QStringLiteral("TRAVAEM1")));
            // The master user goes on after the message.
            const auto travado = [this](int numero) {
                ui::Dialogs::error(textoTravaData + QStringLiteral("(%1)").arg(numero));
                // User 1 is let through after the message; anyone else has the assignment aborted.
                if (usuario() != 1)
                    throw db::Abort();
            };
            // The lock day itself is closed: with a lock on 10/05, an entry on 10/05 is stopped
            // and one on 11/05 passes.
            if (tipo == 1 && trava.isValid() && trava >= d)
                travado(3);
            if (tipo == 2 && trava1.isValid() && trava1 >= d)
                travado(4);
            // Holds for every type and has no pass for the master user. The comparison is strict,
            // so with a lock on 10/05 an entry on 09/05 is refused here and one on 10/05 is not.
            if (trava.isValid() && trava > d)
                recusa(ui::Error, QStringLiteral("Impossivel C.P.S. em Data < que o\rLimite estabelecido para o "
                                                 "Convêno\rConf. de Faturamento->Trava de Faturamento"));
        }
    }
    // The copy was checked here already (the master user's pass included).
    const bool antes = copiandoData_;
    // Raised only around the copy and restored even when it throws; left up, it would make later
    // direct changes of A_DATA skip their lock check.
    copiandoData_ = true;
    try {
        atribui(QStringLiteral("A_DATA"), f.value());
    } catch (...) {
        copiandoData_ = antes;
        throw;
    }
    copiandoData_ = antes;
}

// Covers an A_DATA assigned on its own. When the value comes from the A_DATAFAT check,
// `copiandoData_` is up and the lock is not tested a second time, which would repeat the message
// to the master user.
void TRegrasAtendimento::CPS1A_DATAValidate(db::Field&)
{
    if (copiandoData_)
        return;
    TravaConvenio(textoTravaCopia, 5, 6);
}

void TRegrasAtendimento::CPS1MATRICULAValidate(db::Field& f)
{
    db::DataSet& convenio = *dados_.Convenio;
    if (!convenio.active() || convenio.isEmpty())
        return;
    // FORMULA comes from the current Convenio row, so the plan has to be chosen before its number
    // can be checked; without a plan the number passes.
    const QString erro = ConfereMatricula(convenio.field(QStringLiteral("FORMULA")).asInteger(), f.asString());
    if (!erro.isEmpty())
        recusa(ui::Error, erro);
}

// Looks the diagnosis up in the CID table and refuses codes that are unknown, inactive or
// restricted to the other sex. It relies on SEXO, which the patient check fills beforehand.
void TRegrasAtendimento::CPS1A_CIDValidate(db::Field& f)
{
    db::DataSet& cps1 = f.dataSet();
    const QString cid = f.asString();
    // A blank code clears the diagnosis without a lookup, and nothing is checked outside an edit.
    if (!editando(cps1) || cid.trimmed().isEmpty())
        return;
    const TDados::Conexoes& c = dados_.conexoes();
    db::Statement q(*c.Fatura, c.TransFatura);
    q.setSql(QStringLiteral("SELECT CID10, DESCR, RESTRSEXO, TIPODOENCA, ATIVO FROM CID WHERE CID10 = :CID10"));
    q.param(QStringLiteral("CID10")).setValue(cid);
    q.execute();
    if (!q.next())
        recusa(ui::Error, QStringLiteral("Cid-10 não cadastrado."));
    const QString ativo = q.value(QStringLiteral("ATIVO")).toString();
    const QString restricao = q.value(QStringLiteral("RESTRSEXO")).toString();
    const QString tipoDoenca = q.value(QStringLiteral("TIPODOENCA")).toString();
    q.close();
    const QString sexo = cps1.field(QStringLiteral("SEXO")).asString();
    if (ativo == QLatin1String("N"))
        recusa(ui::Error, QStringLiteral("Definido como ATIVO=N no cadatro de C.I.D.\rProcurar a administração se discordar"));
    // RESTRSEXO "1" refuses only "F" and "3" refuses only "M", so a patient whose sex is blank
    // passes both.
    if (restricao == QLatin1String("1") && sexo == QLatin1String("F"))
        recusa(ui::Error, QStringLiteral("CID-10 Exclusivo para Paciente do Sexo Masculino"));
    if (restricao == QLatin1String("3") && sexo == QLatin1String("M"))
        recusa(ui::Error, QStringLiteral("CID-10 Exclusivo para Paciente do Sexo Feminino"));
    // A code without a disease type leaves the present TIPODOENCA as it is.
    if (!tipoDoenca.isEmpty())
        atribui(QStringLiteral("TIPODOENCA"), tipoDoenca);
}

void TRegrasAtendimento::CPS1CIDOBITOValidate(db::Field& f)
{
    // The death code is kept without its dot: "I219" is accepted and "I21.9" is refused.
    if (f.asString().contains(QLatin1Char('.')))
        recusa(ui::Error, QStringLiteral("Não pode haver . no cid do obito"));
}

void TRegrasAtendimento::CPS1MOTIVOValidate(db::Field& f)
{
    // Only a reminder: reason "2" is stored even while CIDOBITO is empty.
    if (f.asString() == QLatin1String("2") && f.dataSet().field(QStringLiteral("CIDOBITO")).asString().isEmpty())
        ui::Dialogs::warning(QStringLiteral("Favor informar o CID do Óbito!"));
}

// Turns the text of a list item into its one-character code. ligaCampos() also attaches it to
// TIPOATEND1, so a change here affects that field and, through the next method, TIPOACOMODACAO.
// Outside an edit the text is ignored.
void TRegrasAtendimento::CPS1MOTIVOSetText(db::Field& f, const QString& text)
{
    if (!editando(f.dataSet()))
        return;
    f.setValue(text.left(1));
}

void TRegrasAtendimento::CPS1TIPOACOMODACAOSetText(db::Field& f, const QString& text)
{
    CPS1MOTIVOSetText(f, text);
}

// Stores the leading digit of the text as an integer, so "1-Sim" gives 1. Empty text leaves the
// value unchanged, and a first character that is not a digit is refused.
void TRegrasAtendimento::CPS1GESTACAOALTORISCOSetText(db::Field& f, const QString& text)
{
    if (!editando(f.dataSet()) || text.isEmpty())
        return;
    const QChar c = text.at(0);
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
        recusa(ui::Error, QStringLiteral("'%1' não é um valor inteiro válido").arg(c));
    f.setValue(c.unicode() - '0');
}

void TRegrasAtendimento::CPS1SOLDATAValidate(db::Field& f)
{
    // Both dates are read back from the fields' displayed text, so they depend on the dd/MM/yyyy
    // display. If either does not parse, no comparison is made; a later request date only warns.
    const QDate solicitacao = dataDoTexto(f.text());
    const QDate atendimento = dataDoTexto(f.dataSet().field(QStringLiteral("A_DATAFAT")).text());
    if (solicitacao.isValid() && atendimento.isValid() && solicitacao > atendimento)
        ui::Dialogs::warning(QStringLiteral("Data da Solicitação superior a Data do Atendimento"));
}

// The length selects the check: 11 characters go to the CPF rule and 14 to the CNPJ rule. Blank is
// accepted, as the number is optional.
void TRegrasAtendimento::CPS1SOLCNPJValidate(db::Field& f)
{
    const QString numero = f.text().trimmed();
    if (numero.isEmpty())
        return;
    if (numero.size() != 11 && numero.size() != 14)
        recusa(ui::Error, QStringLiteral("        A T E N Ç Ã O      Deve-se Digitar CPF ou CNPJ\rValido, sem ., / ou - "));
    // The attendance, like the registries, takes a number of one repeated digit.
    if (numero.size() == 11 && ConfereCPF(numero, true) != FalhaCPF::Nenhuma)
        recusa(ui::Error, QStringLiteral("Número de C.P.F. Invalido."));
    if (numero.size() == 14 && !ValidaCNPJ(numero))
        recusa(ui::Error, QStringLiteral("Número de C.N.P.J. Invalido."));
}

// Refuses a professional below 1 and, on a new attendance, fills the specialty when there is just
// one to choose.
void TRegrasAtendimento::CPS1MEDRESPValidate(db::Field& f)
{
    const int profissional = f.asInteger();
    if (profissional < 1)
        recusa(ui::Information, QStringLiteral("D-3108 -> Erro na modificação do profissional"));
    const TDados::Conexoes& c = dados_.conexoes();
    db::Statement q(*c.Fatura, c.TransFatura);
    q.setSql(QStringLiteral("SELECT ESPECIALIDADE FROM DEFPROF1 WHERE A_MEDICOS = :A_MEDICOS"));
    q.param(QStringLiteral("A_MEDICOS")).setValue(profissional);
    q.execute();
    QVariant especialidade;
    int linhas = 0;
    // Reads all the rows to count them but keeps only the first value. With two or more
    // specialties none is assigned, and the choice is left to the user.
    while (q.next()) {
        if (++linhas == 1)
            especialidade = q.value(0);
    }
    if (linhas == 1 && f.dataSet().state() == db::State::Insert)
        atribui(QStringLiteral("ESPECIALIDADE"), especialidade);
}

// Sets the mark that defineProfissionalFicha() reads. An abandoned edit clears it through the
// afterCancel handler.
void TRegrasAtendimento::CPS1ATENDIMENTOChange(db::Field&)
{
    // Only what the user writes counts; the rules' own fillings do not.
    if (!atribuindo_)
        fichaAlterada_ = true;
}

// Assigns PROFISSIONALFICHA only when the record text was typed in this edit and the column is
// still empty or zero, so a later writer does not replace the first.
void TRegrasAtendimento::defineProfissionalFicha(db::DataSet& ds)
{
    // The first professional who wrote the record, unless a nurse: noted with the save.
    if (!fichaAlterada_ || ds.field(QStringLiteral("PROFISSIONALFICHA")).asInteger() != 0)
        return;
    // The logged-in professional is kept as text; a value that is not a positive number means
    // there is nobody to note.
    bool numero = false;
    const int profissional = dados_.medicoatualsistema.trimmed().toInt(&numero);
    if (!numero || profissional <= 0)
        return;
    const TDados::Conexoes& c = dados_.conexoes();
    db::Statement q(*c.Fatura, c.TransFatura);
    q.setSql(QStringLiteral("SELECT TIPOCONSELHO FROM MEDICOS WHERE A_MEDICOS = :A_MEDICOS"));
    q.param(QStringLiteral("A_MEDICOS")).setValue(profissional);
    q.execute();
    if (!q.next())
        return;
    const QString conselho = q.value(0).toString();
    q.close();
    // COREN is the nursing council. A professional missing from MEDICOS has already returned
    // above, so only a registered one from another council is noted.
    if (conselho.trimmed() != QLatin1String("COREN"))
        atribui(QStringLiteral("PROFISSIONALFICHA"), profissional);
}
