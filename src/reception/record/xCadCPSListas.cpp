// Going to another attendance from the record's lists and by an inpatient guide number, the
// active tab marked, the patient's data as JSON; and the events of the handlers that follow
// the shown attendance and of the lists' filter, folds, columns and cells.
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include "data/xDados.h"
#include "data/xDadosConexoes.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/TabBarBelow.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"
#include "reception/record/xGanchosCadCPS.h"
#include "reception/record/xGradeListaCPS.h"

namespace {

// Each reopening of the header in this group of methods uses this clause, so the parameter name
// must stay the same as the one passed beside it.
const QString kChaveDaLista = QStringLiteral("WHERE CPS1.CODIGOCPS = :CODIGOCPS");

// Zero stands for "no row": a closed or empty list gives it, and both double-click handlers then
// leave the header where it is.
int codigoDaLinha(db::DataSet& lista)
{
    return lista.active() && !lista.isEmpty() ? lista.field(QStringLiteral("CODIGOCPS")).asInteger() : 0;
}

}  // namespace

// Reopens the header on a single attendance. The reopening is handed to moveCabecalho instead of
// being called directly, as SpeedButtonGuiaClick also does.
void TCad_CPS::abreNaChave(int codigocps)
{
    moveCabecalho([&] { reabreCabecalho(kChaveDaLista, {{QStringLiteral("CODIGOCPS"), codigocps}}); });
}

void TCad_CPS::DBGrid1DblClick()
{
    if (const int n = codigoDaLinha(*priv->ListaPaciente))
        abreNaChave(n);
}

void TCad_CPS::GridTodosCPSDblClick()
{
    if (const int n = codigoDaLinha(*Procedimentos))
        abreNaChave(n);
}

// Goes to the attendance of an inpatient guide: asks for the number, finds its stay in INTER2,
// reopens the header on that stay's CODIGOINT and then places Inter2 on the stay's treatment.
void TCad_CPS::SpeedButtonGuiaClick()
{
    const QString guia =
        ui::Dialogs::inputBox(QStringLiteral("Ir Para"), QStringLiteral("Nº da Guia...")).trimmed();
    // A cancelled or blank answer leaves the current attendance untouched.
    if (guia.isEmpty())
        return;
    TDados& d = *Dados;
    db::Database& banco = *d.conexoes().Fatura;
    db::Transaction* tr = d.conexoes().TransFatura;
    db::Statement q(banco, tr);
    q.setSql(QStringLiteral("SELECT FIRST 1 CODIGOINT, TRATAMENTO FROM INTER2 WHERE A_GUIA = :GUIA"));
    q.param(QStringLiteral("GUIA")).setValue(guia);
    q.execute();
    const bool achou = q.next();
    // A guide that is not found leaves 0 here. The header is still reopened with it, so a missing
    // guide and a stay whose attendance does not exist both reach the same warning below.
    const int n = achou ? q.value(0).toInt() : 0;
    const QVariant tratamento = achou ? q.value(1) : QVariant();
    // Both values are copied out before the statement is closed, since they are needed after the
    // header has moved.
    q.close();
    db::DataSet& cps = *d.CPS1;
    // Tries three keys in turn and stops at the first that opens a row: the guide's attendance,
    // the generator's current value, then the highest stored code. If the generator stands at 120
    // but attendance 120 does not exist and the highest is 118, the user gets the warning and
    // lands on 118.
    moveCabecalho([&] {
        reabreCabecalho(kChaveDaLista, {{QStringLiteral("CODIGOCPS"), n}});
        if (cps.active() && !cps.isEmpty())
            return;
        ui::Dialogs::warning(QStringLiteral("Registro não Encontrado!"));
        // An increment of 0 reads the generator without advancing it, so looking for the latest
        // attendance uses up no number.
        reabreCabecalho(kChaveDaLista, {{QStringLiteral("CODIGOCPS"),
                                    db::scalar(banco, QStringLiteral("SELECT GEN_ID(GEN_CPS1, 0) FROM RDB$DATABASE"), {}, tr)}});
        if (cps.active() && !cps.isEmpty())
            return;
        reabreCabecalho(kChaveDaLista, {{QStringLiteral("CODIGOCPS"),
                                    db::scalar(banco, QStringLiteral("SELECT MAX(CODIGOCPS) FROM CPS1"), {}, tr)}});
    });
    db::DataSet& periodos = *d.Inter2;
    if (!periodos.active())
        periodos.open();
    // Only a guide that was found has a treatment to look for; otherwise Inter2 keeps its own
    // position.
    if (achou)
        periodos.locate(QStringLiteral("TRATAMENTO"), tratamento);
}

void TCad_CPS::DestacaAbaAtiva()
{
    QTabBar* abas = PageControl1->tabBar();
    // An invalid QColor gives a tab its default colour back, so the tab that was active before
    // loses its blue in the same pass.
    for (int i = 0; i < abas->count(); ++i)
        abas->setTabTextColor(i, i == abas->currentIndex() ? QColor(Qt::blue) : QColor());
    ui::refreshTabBarBelow(PageControl1);
}

// Shows the current patient as JSON-style text in a dialog. Each value is written as a quoted
// string, the patient code included: 42 appears as "42".
void TCad_CPS::Label96Click()
{
    db::DataSet& pac = *Dados->Paciente;
    // With no patient open the keys still appear, each with an empty value.
    const auto valor = [&](const char* coluna) {
        return pac.active() && !pac.isEmpty() ? pac.field(QString::fromLatin1(coluna)).asString() : QString();
    };
    // Each value written as a JSON string, so a quote or backslash in a name keeps the text valid.
    const auto linha = [&](const char* chave, const char* coluna) {
        // The value is wrapped in a one-element array so that Qt does the escaping, then the
        // brackets are cut off: ["Ana"] has 7 bytes, and taking 5 from position 1 leaves "Ana"
        // with its quotes.
        const QByteArray texto = QJsonDocument(QJsonArray{valor(coluna)}).toJson(QJsonDocument::Compact);
        // Both arguments go in a single arg call, so a "%1" inside the patient's text is not taken
        // for a placeholder.
        return QStringLiteral("    \"%1\": %2, ").arg(QString::fromLatin1(chave), QString::fromUtf8(texto.mid(1, texto.size() - 2)));
    };
    const QStringList linhas{QStringLiteral("{"),
                             linha("gender", "SEXO"),
                             linha("phone", "CELULAR"),
                             linha("birth_date", "NASC"),
                             linha("name", "A_NOME"),
                             linha("cpf", "A_CPF"),
                             linha("email", "EMAIL"),
                             linha("client_id", "CODIGOPAC"),
                             QStringLiteral("}")};
    ui::Dialogs::information(linhas.join(QLatin1Char('\n')));
}

// Connects the handlers and finishes the lists. It is meant to run once per window: a second run
// would connect each handler again and create another LBLaudo.
void TCad_CPS::ligaReacoes()
{
    ui::connect(priv->DBEdit1, &QLineEdit::textChanged, this, [this](const QString&) { DBEdit1Change(); });
    ui::connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) { DestacaAbaAtiva(); });
    ui::connect(priv->PageControl3, &QTabWidget::currentChanged, this, [this](int) { PageControl3Change(); });
    ui::connect(priv->DBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { DBGrid1DblClick(); });
    ui::connect(priv->GridTodosCPS, &QAbstractItemView::doubleClicked, this,
                [this](const QModelIndex&) { GridTodosCPSDblClick(); });
    // The activated signal comes from the user's choice only, so a combo changed by code does not
    // start its handler. The radio buttons' clicked signal below likewise ignores setChecked.
    ui::connect(w_Situacao, &QComboBox::activated, this, [this](int) { w_SituacaoClick(); });
    ui::connect(priv->w_Motivo, &QComboBox::activated, this, [this](int) { w_MotivoClick(); });
    for (int i = 0; i < priv->DBRadioGroup1->items().size(); ++i)
        ui::connect(priv->DBRadioGroup1->button(i), &QRadioButton::clicked, this, [this] { DBRadioGroup1Click(); });
    const std::pair<QPushButton*, void (TCad_CPS::*)()> botoes[] = {
        {priv->wDa_Alta, &TCad_CPS::wDa_AltaClick}, {priv->w_DS2, &TCad_CPS::w_DS2Click},
        {priv->SpeedButton3, &TCad_CPS::SpeedButton3Click}, {priv->SpeedButtonGuia, &TCad_CPS::SpeedButtonGuiaClick}};
    // The lambda copies the method pointer, because the table it comes from is gone when the
    // button is clicked.
    for (const auto& [b, acao] : botoes)
        ui::connect(b, &QPushButton::clicked, this, [this, acao] { (this->*acao)(); });
    ui::connect(priv->SpeedButton14, &QPushButton::clicked, this, [this] { SpeedButton14Click(); });
    // Decided once, here: the filter hook must be installed before this runs for the button to be
    // usable.
    priv->SpeedButton14->setEnabled(bool(Ganchos_CadCPS().FiltroCPS));
    criaDobras();
    criaColunasOpcionais();
    for (ui::DBGrid* grade : {priv->DBGrid1, priv->DBGrid4})
        DBGrid1DrawColumnCell(*grade);
    // The cast is unchecked, so DBGrid1 must really have been created as a TGradeListaCPS; making
    // it a plain DBGrid would break this line without a compile error.
    static_cast<TGradeListaCPS*>(priv->DBGrid1)->imagensDoAtendimento = true;
    priv->LBLaudo = new QLabel(priv->PanelBottom);
    priv->LBLaudo->setObjectName(QStringLiteral("LBLaudo"));
    priv->PanelBottom->layout()->addWidget(priv->LBLaudo);
    priv->LBLaudo->hide();
    // The calculated field is added only while the dataset is closed and does not have it yet. The
    // callback that fills it is set in the same branch, so the two always go together. Deletados
    // follows the same rule below.
    if (!priv->ListaPaciente->active() && !priv->ListaPaciente->findField(QStringLiteral("CONTAGEM"))) {
        priv->ListaPaciente->addField(QStringLiteral("CONTAGEM"), db::FieldType::Integer, 0, db::FieldKind::Calculated);
        priv->ListaPaciente->onCalcFields = [this](db::DataSet&) { ListaPacienteCalcFields(); };
    }
    if (!priv->Deletados->active() && !priv->Deletados->findField(QStringLiteral("UsuarioNome"))) {
        priv->Deletados->addField(QStringLiteral("UsuarioNome"), db::FieldType::String, 100, db::FieldKind::Calculated);
        priv->Deletados->onCalcFields = [this](db::DataSet&) { DeletadosCalcFields(); };
    }
}
