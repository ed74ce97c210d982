/*
 * Runs the dialog that shows one admission with its chain of bed moves and lets the user change
 * that chain. The number typed in w_Paciente is the starting point: CarregaInternamento looks it
 * up, fills the header, refuses attendances that are not admissions, and only then stores
 * codigocps_ and opens the moves in Inter4. Later actions work on codigocps_, so a load must have
 * succeeded before them. IncluirLeito hands over to a second dialog, then reloads and reorganises
 * the chain. The dialog is kept as a single shared object, and it also keeps the program-wide CPS1
 * dataset on the same admission.
 */
#include "inpatient/beds/xSinteseTransf.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "inpatient/beds/xFiltroDataInter.h"
#include "inpatient/beds/xFiltroInterDep.h"
#include "inpatient/beds/xInsTransLeito.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

namespace {
namespace WS_UNIDADE {

// Set by Instancia and cleared by the destructor, so it does not dangle if the dialog is deleted
// by some route other than Destroi.
TSinteseTransf* instancia = nullptr;

// Fills two grid columns, the caption at coluna and the value beside it, which is why callers pass
// 0, 2 and 4: column 4 puts the value in 5. Only the value label is returned; dono owns both.
QLabel* rotulo(QGridLayout* grade, QWidget* dono, const QString& titulo, int linha, int coluna)
{
    grade->addWidget(new QLabel(titulo, dono), linha, coluna);
    auto* valor = new QLabel(dono);
    valor->setFrameShape(QFrame::StyledPanel);
    grade->addWidget(valor, linha, coluna + 1);
    return valor;
}

}  // namespace WS_UNIDADE
}  // namespace

// The order matters: datasets and their sources first, then the rules, then the widgets bound to
// them, then the signals, and last the first button update.
TSinteseTransf::TSinteseTransf(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SinteseTransf"));
    setWindowTitle(QStringLiteral("Síntese de Transferência"));
    const TDados::Conexoes& c = Dados->conexoes();

    // A header without a plan or a responsible professional still loads its moves.
    Paciente = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    // The patient is an inner join, so an admission whose patient row is missing counts as not
    // found. The plan and the professional are left joins and merely come back blank.
    Paciente->sql().setLines({
        QStringLiteral("SELECT C.A_SITUACAO, C.A_ALA, C.A_LEITO, P.A_NOME AS NOMEPACIENTE, C.CONVENIO, C.A_DATAFAT, "
                       "C.A_HORA, C.MATRICULA, C.A_GUIA, C.A_TIPO, C.A_CID, C.CODIGOPAC, C.CODIGOCPS, C.DATASAIDA, "
                       "C.HORASAIDA, C.MEDRESP, C.CODIGOPLA, C.PRINCIPAL, C.MOTIVO, V.A_NOME AS NOMECONVENIO, "
                       "M.A_NOME AS NOMEMEDICO"),
        QStringLiteral("FROM CPS1 C JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC)"),
        QStringLiteral("LEFT JOIN CONVENIO V ON (V.CONVENIO = C.CONVENIO)"),
        QStringLiteral("LEFT JOIN MEDICOS M ON (M.A_MEDICOS = C.MEDRESP)"),
        QStringLiteral("WHERE C.CODIGOCPS = :CODIGOCPS"),
    });
    xPaciente = std::make_unique<db::DataSource>(Paciente.get());

    // A move without a ward or a bed is shown too: the chain rules must see every move.
    Inter4 = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    // Newest move first, with the higher INTER4NO ahead when date and time are equal, so that
    // moves made in the same minute keep a fixed order.
    Inter4->sql().setLines({
        QStringLiteral("SELECT INTER4.*, ALAS.A_NOME, LEITOS.A_NOME AS A_NOME1, LEITOS.PACOTE, LEITOS.CONTAR, "
                       "MEDICOS.A_NOME AS NOMEMEDICO"),
        QStringLiteral("FROM INTER4 LEFT JOIN ALAS ON (ALAS.A_ALA = INTER4.A_ALA)"),
        QStringLiteral("LEFT JOIN LEITOS ON (LEITOS.LEITO = INTER4.LEITO)"),
        QStringLiteral("LEFT JOIN MEDICOS ON (MEDICOS.A_MEDICOS = INTER4.A_MEDICOS)"),
        QStringLiteral("WHERE INTER4.CODIGOINT = :CODIGOINT"),
        QStringLiteral("ORDER BY INTER4.DATA DESC, INTER4.HORA DESC, INTER4.INTER4NO DESC"),
    });
    // Lists the columns of INTER4 alone. The ward, bed and professional names, PACOTE and CONTAR
    // come from joined tables and are there for display. A column added to the table must be added
    // here and in the update to be saved.
    Inter4->insertSql().setText(QStringLiteral(
        "INSERT INTO INTER4 (INTER4NO, CODIGOINT, DATA, HORA, DATAFIM, HORAFIM, FOIPARA, LEITO, CODIGO, A_ALA, "
        "A_CODIGO1, DATA1, DATA2, A_CODIGO, A_MEDICOS, DATAUSER1, DATAUSER2, JUSTIFICATIVA) VALUES (:INTER4NO, "
        ":CODIGOINT, :DATA, :HORA, :DATAFIM, :HORAFIM, :FOIPARA, :LEITO, :CODIGO, :A_ALA, :A_CODIGO1, :DATA1, :DATA2, "
        ":A_CODIGO, :A_MEDICOS, :DATAUSER1, :DATAUSER2, :JUSTIFICATIVA)"));
    // A move's professional is set only when the move is created.
    Inter4->modifySql().setText(QStringLiteral(
        "UPDATE INTER4 SET CODIGOINT = :CODIGOINT, DATA = :DATA, HORA = :HORA, DATAFIM = :DATAFIM, "
        "HORAFIM = :HORAFIM, FOIPARA = :FOIPARA, LEITO = :LEITO, CODIGO = :CODIGO, A_ALA = :A_ALA, "
        "A_CODIGO1 = :A_CODIGO1, DATA1 = :DATA1, DATA2 = :DATA2, A_CODIGO = :A_CODIGO, DATAUSER1 = :DATAUSER1, "
        "DATAUSER2 = :DATAUSER2, JUSTIFICATIVA = :JUSTIFICATIVA WHERE INTER4NO = :OLD_INTER4NO"));
    Inter4->deleteSql().setText(QStringLiteral("DELETE FROM INTER4 WHERE INTER4NO = :OLD_INTER4NO"));
    // Has to return the same columns as the main SELECT, so that a refreshed move also gets the
    // names belonging to its new ward or bed.
    Inter4->refreshSql().setText(QStringLiteral(
        "SELECT INTER4.*, ALAS.A_NOME, LEITOS.A_NOME AS A_NOME1, LEITOS.PACOTE, LEITOS.CONTAR, "
        "MEDICOS.A_NOME AS NOMEMEDICO FROM INTER4 LEFT JOIN ALAS ON (ALAS.A_ALA = INTER4.A_ALA) "
        "LEFT JOIN LEITOS ON (LEITOS.LEITO = INTER4.LEITO) LEFT JOIN MEDICOS ON (MEDICOS.A_MEDICOS = INTER4.A_MEDICOS) "
        "WHERE INTER4.INTER4NO = :INTER4NO"));
    // A new move takes its key from the generator, so no caller has to supply INTER4NO.
    Inter4->setGeneratorField(QStringLiteral("INTER4NO"), QStringLiteral("GEN_INTER4"));
    using db::FieldType;
    Inter4->addField(QStringLiteral("INTER4NO"), FieldType::Integer);
    Inter4->addField(QStringLiteral("CODIGOINT"), FieldType::Integer);
    // In these display formats mm is the month and nn the minutes. The Qt formats in
    // CarregaInternamento write the same things as MM and mm, so the strings can't be swapped.
    Inter4->addField(QStringLiteral("DATA"), FieldType::DateTime).displayFormat = QStringLiteral("dd/mm/yyyy");
    Inter4->addField(QStringLiteral("HORA"), FieldType::DateTime).displayFormat = QStringLiteral("hh:nn");
    Inter4->addField(QStringLiteral("DATAFIM"), FieldType::DateTime).displayFormat = QStringLiteral("dd/mm/yyyy");
    Inter4->addField(QStringLiteral("HORAFIM"), FieldType::DateTime).displayFormat = QStringLiteral("hh:nn");
    Inter4->addField(QStringLiteral("FOIPARA"), FieldType::SmallInt);
    Inter4->addField(QStringLiteral("LEITO"), FieldType::SmallInt);
    Inter4->addField(QStringLiteral("CODIGO"), FieldType::Integer);
    Inter4->addField(QStringLiteral("A_ALA"), FieldType::SmallInt);
    Inter4->addField(QStringLiteral("A_CODIGO1"), FieldType::Integer);
    Inter4->addField(QStringLiteral("DATA1"), FieldType::DateTime).displayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    Inter4->addField(QStringLiteral("DATA2"), FieldType::DateTime).displayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    Inter4->addField(QStringLiteral("A_CODIGO"), FieldType::Integer);
    Inter4->addField(QStringLiteral("A_MEDICOS"), FieldType::Integer);
    Inter4->addField(QStringLiteral("DATAUSER1"), FieldType::DateTime);
    Inter4->addField(QStringLiteral("DATAUSER2"), FieldType::DateTime);
    Inter4->addField(QStringLiteral("JUSTIFICATIVA"), FieldType::String, 40);
    Inter4->addField(QStringLiteral("A_NOME"), FieldType::String, 40);
    Inter4->addField(QStringLiteral("A_NOME1"), FieldType::String, 40);
    Inter4->addField(QStringLiteral("PACOTE"), FieldType::Integer);
    Inter4->addField(QStringLiteral("CONTAR"), FieldType::String, 1);
    Inter4->addField(QStringLiteral("NOMEMEDICO"), FieldType::String, 40);
    xInter4 = std::make_unique<db::DataSource>(Inter4.get());
    // Comes after the fields are declared and before the grid is attached to the dataset.
    ligaRegras();

    auto* raiz = new QVBoxLayout(this);
    auto* cabecalho = new QGridLayout;
    cabecalho->addWidget(new QLabel(QStringLiteral("Atendimento:"), this), 0, 0);
    w_Paciente = new QLineEdit(this);
    w_Paciente->setMaximumWidth(110);
    cabecalho->addWidget(w_Paciente, 0, 1);
    w_NomePaciente = new QLabel(this);
    cabecalho->addWidget(w_NomePaciente, 0, 2, 1, 4);
    w_Admissao = WS_UNIDADE::rotulo(cabecalho, this, QStringLiteral("Admissão:"), 1, 0);
    w_Hora = WS_UNIDADE::rotulo(cabecalho, this, QStringLiteral("Hora:"), 1, 2);
    w_Profissional = WS_UNIDADE::rotulo(cabecalho, this, QStringLiteral("Prof. Responsável:"), 1, 4);
    w_CID = WS_UNIDADE::rotulo(cabecalho, this, QStringLiteral("CID:"), 2, 0);
    w_Principal = WS_UNIDADE::rotulo(cabecalho, this, QStringLiteral("Codigo Principal:"), 2, 2);
    w_Convenio = WS_UNIDADE::rotulo(cabecalho, this, QStringLiteral("Convênio:"), 2, 4);
    w_Alta = WS_UNIDADE::rotulo(cabecalho, this, QStringLiteral("Alta:"), 3, 0);
    w_HoraAlta = WS_UNIDADE::rotulo(cabecalho, this, QStringLiteral("Hora:"), 3, 2);
    w_Motivo = WS_UNIDADE::rotulo(cabecalho, this, QStringLiteral("Motivo:"), 3, 4);
    raiz->addLayout(cabecalho);

    auto* corpo = new QHBoxLayout;
    DBGrid1 = new ui::DBGrid(xInter4.get(), this);
    // Ward name, bed name and CONTAR are read-only because the update statement does not write
    // them. The departure date and time are written by it, but are changed through code and not by
    // typing in the grid.
    DBGrid1->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Ala"), 120).readOnly = true;
    DBGrid1->addColumn(QStringLiteral("LEITO"), QStringLiteral("Leito"), 50);
    DBGrid1->addColumn(QStringLiteral("A_NOME1"), QString(), 120).readOnly = true;
    DBGrid1->addColumn(QStringLiteral("CONTAR"), QStringLiteral("Contar"), 45).readOnly = true;
    DBGrid1->addColumn(QStringLiteral("DATA"), QStringLiteral("Entrada em"), 80);
    DBGrid1->addColumn(QStringLiteral("HORA"), QStringLiteral("Horário"), 50);
    DBGrid1->addColumn(QStringLiteral("DATAFIM"), QStringLiteral("Saída do Leito"), 80).readOnly = true;
    DBGrid1->addColumn(QStringLiteral("HORAFIM"), QStringLiteral("Hora Saída"), 50).readOnly = true;
    DBGrid1->addColumn(QStringLiteral("A_MEDICOS"), QStringLiteral("Profissional"), 70);
    DBGrid1->addColumn(QStringLiteral("DATA1"), QStringLiteral("Sol. de Vaga"), 110);
    DBGrid1->addColumn(QStringLiteral("DATA2"), QStringLiteral("Registro da Recepção"), 110);
    DBGrid1->addColumn(QStringLiteral("JUSTIFICATIVA"), QStringLiteral("Justificativa"), 150);
    corpo->addWidget(DBGrid1, 1);
    auto* coluna = new QVBoxLayout;
    BotaoReorganizar = new QPushButton(QStringLiteral("Reorganizar Transf."), this);
    BotaoIncluirLeito = new QPushButton(QStringLiteral("Incluir Leito"), this);
    BotaoExcluir = new QPushButton(QStringLiteral("Excluir Movimento"), this);
    BotaoRetirarSaida = new QPushButton(QStringLiteral("Retirar Data de Saída do Leito"), this);
    BotaoBuscaMapa = new QPushButton(QStringLiteral("Busca pelo Mapa de Ocupação"), this);
    BotaoTratamentoCirurgico = new QPushButton(QStringLiteral("Abrir Tratamento Cirurgico"), this);
    BotaoGastro = new QPushButton(QStringLiteral("Abrir Procedimento Gastro"), this);
    BotaoPulseira = new QPushButton(QStringLiteral("Etiqueta Pulseira L"), this);
    BotaoAuditoria = new QPushButton(QStringLiteral("Auditoria"), this);
    // The order in these two loops sets the order on screen, not the order of creation:
    // BotaoReorganizar is created first but appears sixth.
    for (QPushButton* b : {BotaoBuscaMapa, BotaoTratamentoCirurgico, BotaoGastro, BotaoPulseira, BotaoAuditoria})
        coluna->addWidget(b);
    BotaoListaInternados = new QPushButton(QStringLiteral("Lista de Internados"), this);
    BotaoOcupacaoDependencia = new QPushButton(QStringLiteral("Ocupação por Dependência"), this);
    for (QPushButton* b : {BotaoReorganizar, BotaoListaInternados, BotaoIncluirLeito, BotaoOcupacaoDependencia,
                           BotaoExcluir, BotaoRetirarSaida})
        coluna->addWidget(b);
    // Must run before AtualizaBotoes, which uses BotaoImprimirSintese, BotaoCapa and
    // BotaoImpressos; the constructor does not create those itself.
    criaImpressos(coluna);
    coluna->addStretch();
    corpo->addLayout(coluna);
    raiz->addLayout(corpo, 1);
    raiz->addWidget(new QLabel(QStringLiteral("Movimentação"), this));
    resize(1100, 560);

    // textChanged also fires when code sets the number, so the buttons follow both typing and
    // setText.
    ui::connect(w_Paciente, &QLineEdit::textChanged, this, [this] { AtualizaBotoes(); });
    // Fires on Enter or when the field loses focus, so the number is handled once it is complete
    // and not at each key.
    ui::connect(w_Paciente, &QLineEdit::editingFinished, this, [this] { w_PacienteExit(); });
    ui::connect(BotaoReorganizar, &QPushButton::clicked, this, [this] { ReorganizarTransf(); });
    ui::connect(BotaoIncluirLeito, &QPushButton::clicked, this, [this] { IncluirLeito(); });
    ui::connect(BotaoExcluir, &QPushButton::clicked, this, [this] { ExcluirMovimento(); });
    ui::connect(BotaoRetirarSaida, &QPushButton::clicked, this, [this] { RetirarDataSaida(); });
    ui::connect(BotaoBuscaMapa, &QPushButton::clicked, this, [this] { BuscaMapaClick(); });
    ui::connect(BotaoTratamentoCirurgico, &QPushButton::clicked, this, [this] { AbrirTratamentoCirurgicoClick(); });
    ui::connect(BotaoGastro, &QPushButton::clicked, this, [this] { AbrirProcedimentoGastroClick(); });
    ui::connect(BotaoPulseira, &QPushButton::clicked, this, [this] { EtiquetaPulseiraClick(); });
    ui::connect(BotaoAuditoria, &QPushButton::clicked, this, [this] { AuditoriaClick(); });
    ui::connect(BotaoListaInternados, &QPushButton::clicked, this, [this] { ListaInternadosClick(); });
    ui::connect(BotaoOcupacaoDependencia, &QPushButton::clicked, this, [this] { OcupacaoDependenciaClick(); });
    // The number is still empty here, so the buttons that depend on it start disabled.
    AtualizaBotoes();
}

TSinteseTransf::~TSinteseTransf()
{
    // The grid is a child widget, deleted by the base class after the dataset members are gone.
    // Detaching it first keeps it from reaching a destroyed source.
    DBGrid1->setDataSource(nullptr);
    // A dialog built outside Instancia must not clear the pointer to the shared one.
    if (WS_UNIDADE::instancia == this)
        WS_UNIDADE::instancia = nullptr;
}

// Creates the dialog on first use and without a parent, so it lives until Destroi. References
// handed out earlier are invalid after that, and the next call builds a new one.
TSinteseTransf& TSinteseTransf::Instancia()
{
    if (!WS_UNIDADE::instancia)
        WS_UNIDADE::instancia = new TSinteseTransf;
    return *WS_UNIDADE::instancia;
}

void TSinteseTransf::Destroi()
{
    // Deleting a null pointer does nothing, so calling this before the dialog was ever created, or
    // twice, is harmless.
    delete WS_UNIDADE::instancia;
    WS_UNIDADE::instancia = nullptr;
}

// Looks only at whether some text is there, not at whether an admission was loaded, so an enabled
// button does not prove that codigocps_ is set. Spaces alone count as empty.
void TSinteseTransf::AtualizaBotoes()
{
    const bool tem = !w_Paciente->text().trimmed().isEmpty();
    for (QPushButton* b : {BotaoReorganizar, BotaoIncluirLeito, BotaoExcluir, BotaoOcupacaoDependencia})
        b->setEnabled(tem);
    // A print button also needs its hook to be set. With BoletimInternacao alone, BotaoImpressos
    // is enabled while BotaoImprimirSintese and BotaoCapa stay off. Hooks are read at each call,
    // so one set later shows at the next text change.
    const GanchosSinteseTransf& g = Ganchos_SinteseTransf();
    BotaoImprimirSintese->setEnabled(tem && bool(g.Sintese));
    BotaoCapa->setEnabled(tem && bool(g.FichaInternamento));
    BotaoImpressos->setEnabled(tem && (g.BoletimInternacao || g.FichaInternamento || g.CapaInternamento));
}

void TSinteseTransf::ListaInternadosClick()
{
    // Built at the first click and kept for later ones. It has both an owner pointer and a Qt
    // parent, which is sound because the member is destroyed first and takes itself off the
    // parent's child list.
    if (!filtroDataInter_)
        filtroDataInter_ = std::make_unique<TFiltroDataInter>(this);
    ui::Modal::exec(*filtroDataInter_);
}

void TSinteseTransf::OcupacaoDependenciaClick()
{
    if (!filtroInterDep_)
        filtroInterDep_ = std::make_unique<TFiltroInterDep>(this);
    ui::Modal::exec(*filtroInterDep_);
}

// Reloads the moves of codigocps_, which must be set beforehand. Pass an INTER4NO to put the
// cursor back on that move after the reload; a null value skips the search.
void TSinteseTransf::abreMovimentos(const QVariant& voltarPara)
{
    Inter4->close();
    Inter4->param(QStringLiteral("CODIGOINT")).setValue(codigocps_);
    Inter4->open();
    if (!voltarPara.isNull())
        Inter4->locate(QStringLiteral("INTER4NO"), voltarPara);
}

// A true result means the admission was found, its type accepted and the loading rules passed.
// Empty input returns false silently; an unknown number or a refused type shows a message.
bool TSinteseTransf::CarregaInternamento()
{
    const QString texto = w_Paciente->text().trimmed();
    if (texto.isEmpty())
        return false;
    bool ok = false;
    const qint64 codigo = texto.toLongLong(&ok);
    Paciente->close();
    // Text that is not a number, such as "12a", or is too large is searched as -1, so it goes
    // through the same not-found branch as an unknown number.
    Paciente->param(QStringLiteral("CODIGOCPS")).setValue(ok ? codigo : -1);
    Paciente->open();
    if (Paciente->isEmpty()) {
        ui::Dialogs::warning(QStringLiteral("Prontuário não Encontrado"));
        return false;
    }
    const auto texto1 = [this](const char* campo) { return Paciente->field(QString::fromLatin1(campo)).asString(); };
    const auto data = [this](const char* campo) {
        return Paciente->field(QString::fromLatin1(campo)).asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    };
    const auto hora = [this](const char* campo) {
        return Paciente->field(QString::fromLatin1(campo)).asDateTime().time().toString(QStringLiteral("hh:mm"));
    };
    w_NomePaciente->setText(texto1("NOMEPACIENTE"));
    w_Admissao->setText(data("A_DATAFAT"));
    w_Hora->setText(hora("A_HORA"));
    w_Profissional->setText(texto1("NOMEMEDICO"));
    w_CID->setText(texto1("A_CID"));
    w_Principal->setText(texto1("PRINCIPAL"));
    w_Convenio->setText(texto1("NOMECONVENIO"));
    // Tested for null before formatting, so a patient without a discharge gets a blank field and
    // not a date made from an empty value.
    w_Alta->setText(Paciente->field(QStringLiteral("DATASAIDA")).isNull() ? QString() : data("DATASAIDA"));
    w_HoraAlta->setText(Paciente->field(QStringLiteral("HORASAIDA")).isNull() ? QString() : hora("HORASAIDA"));
    w_Motivo->setText(texto1("MOTIVO"));

    const int tipo = Paciente->field(QStringLiteral("CODIGOPLA")).asInteger();
    // Has to come before the general test, because type 7 is accepted there. Only a type 7 whose
    // A_SITUACAO is "1" is stopped here.
    if (tipo == 7 && texto1("A_SITUACAO").trimmed() == QLatin1String("1")) {
        ui::Dialogs::error(QStringLiteral("Atenção. Internamento AIH Situação Pendente\rNão é possivel executar Sintese "
                                          "de Transf.\rPara este tipo de AIH"));
        return false;
    }
    // Starts as "N", so type 1 is refused unless the parameter lookup puts exactly "S" here.
    QString leitoEmergencia = QStringLiteral("N");
    BuscaParametro(QStringLiteral("leitoemergencia"), leitoEmergencia);
    // Types 2, 3, 4 and 7 pass whatever the parameter says, type 1 depends on it, and a type 5 is
    // refused.
    const bool aceito = tipo == 2 || tipo == 3 || tipo == 4 || tipo == 7
                        || (tipo == 1 && leitoEmergencia == QLatin1String("S"));
    if (!aceito) {
        ui::Dialogs::error(QStringLiteral("Atenção. Atendimento não é um Internamento!"));
        return false;
    }
    // Stored only after the checks have passed, and before abreMovimentos, which reads it as its
    // key.
    codigocps_ = int(codigo);
    db::DataSet& cps = *Dados->CPS1;
    // CPS1 is shared with other code, so it is moved only when it is closed, empty or on another
    // admission.
    if (!cps.active() || cps.isEmpty() || cps.field(QStringLiteral("CODIGOCPS")).asLargeInt() != codigo)
        Dados->PosicionaNaChave(cps, codigocps_);
    abreMovimentos();
    // The rules run over the opened moves, so false can still come back with the header and the
    // moves already loaded.
    return regrasDeCarga();
}

void TSinteseTransf::IncluirLeito()
{
    // The button is enabled by text alone, so a click can arrive before any admission was loaded.
    if (codigocps_ <= 0)
        return;
    db::DataSet& cps = *Dados->CPS1;
    if (!cps.active() || cps.isEmpty() || cps.field(QStringLiteral("CODIGOCPS")).asInteger() != codigocps_)
        Dados->PosicionaNaChave(cps, codigocps_);
    // An insert still pending in the grid is dropped before the list of moves is read and the
    // other dialog opens.
    if (Inter4->state() == db::State::Insert)
        Inter4->cancel();
    TInsTransLeito& dialogo = TInsTransLeito::Instancia();
    const QList<Movimento> lista = Movimentos();
    // The first move in the list supplies the last bed, and 0 stands for a patient with no moves
    // yet.
    dialogo.w_Ultimoleito = lista.isEmpty() ? 0 : lista.first().leito;
    dialogo.w_Paciente->setText(w_NomePaciente->text());
    // Lets the moves behind the dialog reload when it reports a save, while it is still open.
    dialogo.AposGravar = [this] { abreMovimentos(); };
    ui::Modal::exec(dialogo);
    // The shared dialog outlives this call and the callback holds this, so it is removed before
    // another opener could trigger it.
    dialogo.AposGravar = nullptr;
    // Reloads from the number in w_Paciente whether or not a bed was saved, and reorganises only
    // if the admission is still accepted.
    if (CarregaInternamento()) {
        // Abort ends the reorganising quietly and is swallowed here; any other exception goes on
        // to the caller.
        try {
            reorganizaAtual();
        } catch (const db::Abort&) {
        }
        ui::Dialogs::information(QStringLiteral("Processo Concluido"));
    }
}
