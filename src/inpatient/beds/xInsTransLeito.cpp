/*
 * Runs the dialog that moves a patient into a bed, from loading the lists to handing the finished
 * request to GravaColocacao. Showing it calls FormActivate, which resets the fields and sets
 * inserindo_ only if the admission on Dados->CPS1 accepts a move. Picking a ward opens its beds,
 * picking a bed checks it and keeps it in leitoEscolhido_, and BotaoGravarClick checks bed, date
 * and professional once more before saving. inserindo_ gates both the save and the lookup of
 * professionals.
 */
#include "inpatient/beds/xInsTransLeito.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "inpatient/beds/xColocacaoLeito.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// Set by Instancia() and cleared by the destructor, so a deleted dialog is not handed out again.
TInsTransLeito* instancia = nullptr;

// The status column of the bed list.
QString statusDoLeito(const QString& estado)
{
    // Blank and unlisted codes fall through to "Normal". The text is for display alone; whether a
    // bed can be taken is decided in validaLeito.
    const QString e = estado.trimmed();
    if (e == QLatin1String("2"))
        return QStringLiteral("Limpeza");
    if (e == QLatin1String("3"))
        return QStringLiteral("Em Manutenção");
    if (e == QLatin1String("4"))
        return QStringLiteral("Desativado");
    if (e == QLatin1String("5"))
        return QStringLiteral("Reservado");
    return QStringLiteral("Normal");
}

bool altaDada()
{
    // With the list closed or empty there is no row to read, and the answer is false. Otherwise a
    // filled DATASAIDA on the current row means the patient was discharged.
    db::DataSet& c = *Dados->CPS1;
    return c.active() && !c.isEmpty() && !c.field(QStringLiteral("DATASAIDA")).isNull();
}

}  // namespace WS_UNIDADE
}  // namespace

TInsTransLeito::TInsTransLeito(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("InsTransLeito"));
    setWindowTitle(QStringLiteral("Colocação de Paciente em Leito"));
    const TDados::Conexoes& c = Dados->conexoes();
    Alas = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    Alas->sql().setLines({QStringLiteral("SELECT A_ALA, A_NOME FROM ALAS"),
                          QStringLiteral("WHERE ATIVO IS NULL OR ATIVO <> 'N'"), QStringLiteral("ORDER BY A_NOME")});
    Leitos = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    // A_ALA gets its value in w_AlaChange, so this query stays closed until a ward is picked.
    Leitos->sql().setLines({QStringLiteral("SELECT LEITO, A_TIPO, A_NOME, A_ATIVO, CODIGOINT, ESTADO FROM LEITOS"),
                            QStringLiteral("WHERE A_GRUPO = :A_ALA AND A_ATIVO = 'S'"), QStringLiteral("ORDER BY A_NOME")});
    Leitos->addField(QStringLiteral("LEITO"), db::FieldType::SmallInt);
    Leitos->addField(QStringLiteral("A_TIPO"), db::FieldType::String, 2);
    Leitos->addField(QStringLiteral("A_NOME"), db::FieldType::String, 40);
    Leitos->addField(QStringLiteral("A_ATIVO"), db::FieldType::String, 1);
    Leitos->addField(QStringLiteral("CODIGOINT"), db::FieldType::Integer);
    Leitos->addField(QStringLiteral("ESTADO"), db::FieldType::String, 1);
    // Status is not a column of the SELECT: onCalcFields derives it from ESTADO row by row.
    Leitos->addField(QStringLiteral("Status"), db::FieldType::String, 20, db::FieldKind::Calculated);
    Leitos->onCalcFields = [](db::DataSet& d) {
        d.field(QStringLiteral("Status")).setValue(WS_UNIDADE::statusDoLeito(d.field(QStringLiteral("ESTADO")).asString()));
    };
    xLeitos = std::make_unique<db::DataSource>(Leitos.get());
    Medicos = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    Medicos->sql().setLines({QStringLiteral("SELECT A_MEDICOS, A_NOME, A_CREMEB FROM MEDICOS"),
                             QStringLiteral("WHERE (INTER IS NULL OR INTER <> 'N') AND (ATIVO IS NULL OR ATIVO <> 'N')"),
                             QStringLiteral("ORDER BY A_NOME")});

    auto* raiz = new QVBoxLayout(this);
    PanelTitulo = new QLabel(QStringLiteral("Transferência de Leito - Atribuição de Nova Acomodação"), this);
    PanelTitulo->setAlignment(Qt::AlignCenter);
    PanelTitulo->setStyleSheet(QStringLiteral("background-color: #800000; color: white; font-weight: bold; padding: 6px;"));
    raiz->addWidget(PanelTitulo);

    auto* grupoPaciente = new QGroupBox(QStringLiteral(" Paciente "), this);
    auto* lp = new QHBoxLayout(grupoPaciente);
    w_Paciente = new QLineEdit(grupoPaciente);
    w_Paciente->setReadOnly(true);
    lp->addWidget(w_Paciente);
    raiz->addWidget(grupoPaciente);

    auto* grupoAla = new QGroupBox(QStringLiteral(" Ala "), this);
    auto* la = new QHBoxLayout(grupoAla);
    w_Ala = new QComboBox(grupoAla);
    la->addWidget(w_Ala);
    raiz->addWidget(grupoAla);

    auto* grupoLeito = new QGroupBox(QStringLiteral(" Leito Destino "), this);
    auto* ll = new QVBoxLayout(grupoLeito);
    DBGrid1 = new ui::DBGrid(xLeitos.get(), grupoLeito);
    DBGrid1->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Leito"), 200);
    DBGrid1->addColumn(QStringLiteral("Status"), QStringLiteral("Status"), 110);
    DBGrid1->addColumn(QStringLiteral("CODIGOINT"), QStringLiteral("CODIGOINT"), 90);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The row is the choice: Tab goes on to the professional (the bed remembered on the
    // way out) instead of walking the list's cells, so the keyboard reaches "Gravar".
    DBGrid1->setTabKeyNavigation(false);
    ll->addWidget(DBGrid1);
    raiz->addWidget(grupoLeito, 1);

    auto* grupoMedico = new QGroupBox(QStringLiteral(" Profissional"), this);
    auto* lm = new QHBoxLayout(grupoMedico);
    w_Medico = new QLineEdit(grupoMedico);
    w_Medico->setMaximumWidth(80);
    w_NomeMedico = new QComboBox(grupoMedico);
    lm->addWidget(w_Medico);
    lm->addWidget(w_NomeMedico, 1);
    raiz->addWidget(grupoMedico);

    auto* linha = new QHBoxLayout;
    auto* grupoData = new QGroupBox(QStringLiteral(" Data / Hora "), this);
    auto* ld = new QFormLayout(grupoData);
    w_Data = new QDateEdit(grupoData);
    w_Data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    w_Data->setCalendarPopup(true);
    w_Hora = new QTimeEdit(grupoData);
    w_Hora->setDisplayFormat(QStringLiteral("HH:mm"));
    ld->addRow(QStringLiteral("Data"), w_Data);
    ld->addRow(QStringLiteral("Hora"), w_Hora);
    linha->addWidget(grupoData);
    auto* grupoJust = new QGroupBox(QStringLiteral("Justificativa"), this);
    auto* lj = new QHBoxLayout(grupoJust);
    w_Justificativa = new QLineEdit(grupoJust);
    w_Justificativa->setMaxLength(40);
    lj->addWidget(w_Justificativa);
    linha->addWidget(grupoJust, 1);
    raiz->addLayout(linha);

    auto* botoes = new QHBoxLayout;
    BotaoGravar = new QPushButton(QStringLiteral("Gravar"), this);
    BotaoCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    const QString figuras = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("figuras"));
    // A missing picture is no error: the button then shows its text alone.
    for (auto [botao, arquivo] : {std::pair{BotaoGravar, "gravar.bmp"}, std::pair{BotaoCancelar, "cancelar.bmp"}}) {
        const QString caminho = QDir(figuras).filePath(QString::fromLatin1(arquivo));
        if (QFileInfo::exists(caminho))
            botao->setIcon(QIcon(caminho));
    }
    botoes->addStretch();
    botoes->addWidget(BotaoGravar);
    botoes->addWidget(BotaoCancelar);
    raiz->addLayout(botoes);
    resize(560, 560);

    // activated fires for a choice by the user and not for setCurrentIndex, so filling the combos
    // or syncing them from code does not run these handlers.
    connect(w_Ala, &QComboBox::activated, this, [this] { w_AlaChange(); });
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this] { DBGrid1CellClick(); });
    connect(w_Medico, &QLineEdit::editingFinished, this, [this] { w_MedicoExit(); });
    connect(w_NomeMedico, &QComboBox::activated, this, [this] { w_NomeMedicoChange(); });
    connect(BotaoGravar, &QPushButton::clicked, this, [this] { BotaoGravarClick(); });
    connect(BotaoCancelar, &QPushButton::clicked, this, [this] { BotaoCancelarClick(); });
    // eventFilter sees nothing without these two calls: the code field needs it for F1 and space,
    // the grid for the loss of focus.
    w_Medico->installEventFilter(this);
    DBGrid1->installEventFilter(this);
}

TInsTransLeito::~TInsTransLeito()
{
    // Members are destroyed before the base class deletes the child widgets, so the grid outlives
    // xLeitos and Leitos. Detaching it first keeps it from reaching freed data.
    DBGrid1->setDataSource(nullptr);
    if (WS_UNIDADE::instancia == this)
        WS_UNIDADE::instancia = nullptr;
}

TInsTransLeito& TInsTransLeito::Instancia()
{
    // Created without a parent, so no window deletes it; Destroi() has to.
    if (!WS_UNIDADE::instancia)
        WS_UNIDADE::instancia = new TInsTransLeito;
    return *WS_UNIDADE::instancia;
}

void TInsTransLeito::Destroi()
{
    delete WS_UNIDADE::instancia;
    WS_UNIDADE::instancia = nullptr;
}

void TInsTransLeito::carregaAlas()
{
    w_Ala->clear();
    Alas->close();
    Alas->open();
    for (Alas->first(); !Alas->eof(); Alas->next())
        w_Ala->addItem(Alas->field(QStringLiteral("A_NOME")).asString(), Alas->field(QStringLiteral("A_ALA")).asInteger());
    // No ward is preselected, so the bed list stays closed until the user picks one.
    w_Ala->setCurrentIndex(-1);
}

void TInsTransLeito::carregaMedicos()
{
    w_NomeMedico->clear();
    Medicos->close();
    Medicos->open();
    // The code travels as item data: validaMedico finds the entry by it, and w_NomeMedicoChange
    // copies it into the code field.
    for (Medicos->first(); !Medicos->eof(); Medicos->next())
        w_NomeMedico->addItem(Medicos->field(QStringLiteral("A_NOME")).asString() + QStringLiteral(" - ")
                                  + Medicos->field(QStringLiteral("A_CREMEB")).asString(),
                              Medicos->field(QStringLiteral("A_MEDICOS")).asInteger());
    w_NomeMedico->setCurrentIndex(-1);
}

void TInsTransLeito::FormActivate()
{
    inserindo_ = false;
    leitoEscolhido_ = 0;
    fechaListas();
    carregaAlas();
    carregaMedicos();
    w_Medico->clear();
    w_Data->setDate(QDate::currentDate());
    w_Hora->setTime(QTime::currentTime());
    // Read back from the widgets, not from the clock, so the comparison in BotaoGravarClick sees a
    // difference only if a field was changed after this point.
    dataAberta_ = w_Data->date();
    horaAberta_ = w_Hora->time();
    w_Justificativa->setText(QStringLiteral("NORMAL"));
    // The attendance may refuse a new move: reviewed, or already discharged.
    try {
        Dados->BloqueaCPSConferido();
        if (WS_UNIDADE::altaDada())
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Paciente se encontra de Alta impossível Incluir"));
        // Reached only if neither check above raised db::Abort. After an Abort the dialog still
        // opens, but with the ward and bed lists disabled and saving blocked.
        inserindo_ = true;
    } catch (const db::Abort&) {
    }
    w_Ala->setEnabled(inserindo_);
    DBGrid1->setEnabled(inserindo_);
    w_Ala->setFocus();
}

void TInsTransLeito::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for example on restoring a minimized
    // window. Resetting then would wipe the move being typed.
    if (!e->spontaneous())
        FormActivate();
}

void TInsTransLeito::closeEvent(QCloseEvent* e)
{
    inserindo_ = false;
    fechaListas();
    QDialog::closeEvent(e);
}

bool TInsTransLeito::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == w_Medico && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // Returning true swallows the key, so a space opens the lookup and does not land in the
        // code field.
        if (inserindo_ && (tecla == Qt::Key_F1 || tecla == Qt::Key_Space)) {
            w_MedicoKeyDown(tecla);
            return true;
        }
    }
    // The event is not swallowed, so the grid still handles its own loss of focus. Leaving the
    // grid takes the current row even if it was not clicked.
    if (objeto == DBGrid1 && evento->type() == QEvent::FocusOut)
        DBGrid1CellClick();
    return QDialog::eventFilter(objeto, evento);
}

void TInsTransLeito::fechaListas()
{
    Leitos->close();
    Alas->close();
}

void TInsTransLeito::w_AlaChange()
{
    Leitos->close();
    // The remembered bed belongs to the ward left behind, so it is dropped before the new list
    // opens.
    leitoEscolhido_ = 0;
    if (w_Ala->currentIndex() < 0)
        return;
    Leitos->param(QStringLiteral("A_ALA")).setValue(w_Ala->currentData().toInt());
    Leitos->open();
}

void TInsTransLeito::DBGrid1CellClick()
{
    if (!Leitos->active() || Leitos->isEmpty())
        return;
    const int leito = Leitos->field(QStringLiteral("LEITO")).asInteger();
    // A refused bed also clears an earlier choice, so saving then stops and asks for a bed.
    leitoEscolhido_ = validaLeito(leito) ? leito : 0;
}

bool TInsTransLeito::validaLeito(int leito)
{
    if (leito == 0)
        return false;
    // Reads the bed again by its key and does not rely on the open list, which may be older than
    // the bed's present state.
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT A_ATIVO, ESTADO FROM LEITOS WHERE LEITO = :LEITO"));
    q.param(QStringLiteral("LEITO")).setValue(leito);
    q.execute();
    // Starting from "N" makes a bed that is no longer in the table fail as deactivated. A blank
    // A_ATIVO passes the next test.
    QString ativo = QStringLiteral("N"), estado;
    if (q.next()) {
        ativo = q.value(0).toString().trimmed();
        estado = q.value(1).toString();
        q.close();
    }
    if (!ativo.isEmpty() && ativo != QLatin1String("S")) {
        ui::Dialogs::error(QStringLiteral("Leito desativado"));
        return false;
    }
    if (const QString m = RecusaEstadoLeito(estado); !m.isEmpty()) {
        ui::Dialogs::error(m);
        return false;
    }
    return true;
}

bool TInsTransLeito::validaMedico()
{
    const QString texto = w_Medico->text().trimmed();
    // The professional is optional: an empty field is valid, and the save then passes a null
    // QVariant.
    if (texto.isEmpty())
        return true;
    bool ok = false;
    // Text such as "12a" leaves ok false; the query then runs with -1 and the message is the same
    // as for an unknown code.
    const int codigo = texto.toInt(&ok);
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT A_NOME, ATIVO FROM MEDICOS WHERE A_MEDICOS = :CODIGO"));
    q.param(QStringLiteral("CODIGO")).setValue(ok ? codigo : -1);
    q.execute();
    if (!ok || !q.next()) {
        ui::Dialogs::error(QStringLiteral("Profissional não Cadastrado"));
        return false;
    }
    const QString ativo = q.value(1).toString().trimmed();
    q.close();
    if (ativo == QLatin1String("N")) {
        ui::Dialogs::error(QStringLiteral("Profissional encontra-se Inativo,\rnão é possivel utilizar para transferência"));
        return false;
    }
    // findData gives -1 for a code the combo does not list, which leaves the name blank while the
    // code is still accepted.
    w_NomeMedico->setCurrentIndex(w_NomeMedico->findData(codigo));
    return true;
}

void TInsTransLeito::w_MedicoExit()
{
    if (!validaMedico())
        w_Medico->clear();
}

void TInsTransLeito::w_MedicoKeyDown(int tecla)
{
    if (!inserindo_ || (tecla != Qt::Key_F1 && tecla != Qt::Key_Space) || !Consulta)
        return;
    Consulta->Label3->setText(QStringLiteral("Medicos"));
    if (Consulta->ShowMedicos() == 1) {
        w_Medico->setText(QString::number(Consulta->A_Medicos()));
        // setText does not emit editingFinished, so the check is called by hand.
        w_MedicoExit();
    }
}

void TInsTransLeito::w_NomeMedicoChange()
{
    if (w_NomeMedico->currentIndex() >= 0)
        w_Medico->setText(QString::number(w_NomeMedico->currentData().toInt()));
}

bool TInsTransLeito::w_DataExit()
{
    if (w_Data->date() >= QDate::currentDate())
        return true;
    ui::Dialogs::message(ui::Confirmation, QStringLiteral("Data informada esta menor que Atual."), {ui::Button::Ok});
    return false;
}

void TInsTransLeito::BotaoGravarClick()
{
    // Ends the transaction the lists were read in, so the checks below do not read through that
    // old one.
    Dados->conexoes().TransFatura->commitWork();
    if (!inserindo_)
        return;
    // A bed must be chosen: a move without one would leave the patient nowhere.
    if (leitoEscolhido_ == 0) {
        ui::Dialogs::error(QStringLiteral("Selecione o Leito Destino"));
        return;
    }
    // The bed is checked again because its state may have changed since it was picked. Each check
    // shows its own message, and the first failure stops the rest.
    if (!validaLeito(leitoEscolhido_) || !w_DataExit() || !validaMedico())
        return;
    db::DataSet& cps = *Dados->CPS1;
    PedidoColocacao p;
    p.codigoint = cps.field(QStringLiteral("CODIGOCPS")).asInteger();
    p.leito = leitoEscolhido_;
    p.ala = w_Ala->currentData().toInt();
    p.ultimoLeito = w_Ultimoleito;
    // Changing either field sends both: opened at 14:05 and set to 13:50, the request carries the
    // shown date with 13:50. With both untouched, p.data and p.hora stay as PedidoColocacao leaves
    // them.
    if (w_Data->date() != dataAberta_ || w_Hora->time() != horaAberta_) {
        p.data = w_Data->date();
        p.hora = w_Hora->time();
    }
    p.usuario = Dados->UsuarioLogado();
    p.medico = w_Medico->text().trimmed().isEmpty() ? QVariant() : QVariant(w_Medico->text().trimmed().toInt());
    p.justificativa = w_Justificativa->text().trimmed().isEmpty() ? QStringLiteral("NORMAL") : w_Justificativa->text().trimmed();
    const ResultadoColocacao r = GravaColocacao(*Dados->conexoes().Fatura, p);
    // inserindo_ stays true on a refusal, so the user can correct the move and save again.
    if (!r.gravado) {
        ui::Dialogs::message(r.tipo, r.mensagem);
        return;
    }
    inserindo_ = false;
    fechaListas();
    // This is the shared bed list in Dados, not the dialog's own Leitos; it is refreshed only if
    // it is open.
    if (Dados->Leitos->active())
        Dados->Leitos->refresh();
    if (AposGravar)
        AposGravar();
    accept();
}

void TInsTransLeito::BotaoCancelarClick()
{
    inserindo_ = false;
    fechaListas();
    reject();
}
