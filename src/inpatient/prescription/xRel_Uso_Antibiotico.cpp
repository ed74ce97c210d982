/*
 * Keeps the antibiotic-use reports of an attendance in a dialog over one dataset, `ccih`, whose
 * data source feeds the grid and the edit controls. The caller sets NumeroPrescricao and NumeroCPS
 * and calls Abre; an insert then runs NovoRelatorio through the dataset's event, and the include
 * button adds PreencheDaPrescricao after it. Field events look up product names and work out final
 * days. Abre and BuscaCodigo share the dataset by swapping the condition line of its select, and
 * Imprime hands the current report's key to a sheet that is made once and kept.
 */
#include "inpatient/prescription/xRel_Uso_Antibiotico.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/xRotinasNavegacao.h"
#include "core/xRotinasChaves.h"
#include "data/consulta/xConsulta.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "inpatient/prescription/sheet/xCad_NotaMed.h"
#include "inpatient/prescription/xFicha_Antibiotico2.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryForm.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

constexpr int TamanhoTextos = 250;

// Builds the name of a numbered column: "VIA" and 3 give "VIA3". Lines count from 1, unlike the
// control arrays.
QString coluna(const char* nome, int linha)
{
    return QString::fromLatin1(nome) + QString::number(linha);
}

// Required texts left blank reach the data layer's check as missing values, not as
// empty texts.
class EntradaRelatorio : public ui::EntryForm {
public:
    using ui::EntryForm::EntryForm;
    // Brings the record up to date, turns blank required texts into nulls and only then lets the
    // base form confirm, so that the required check sees them as missing.
    void confirm() override
    {
        if (db::DataSet* ds = dataSet()) {
            // Text still held by a control has to reach the record first, or the loop below would
            // test the old value.
            ui::DataControl::updateRecords(*ds);
            for (const char* c : {"DIAGNOSTICO", "JUSTIFICATIVA", "PLANOTERAPEUTICO", "ANTIMICROBIANO1"}) {
                db::Field& f = ds->field(QLatin1String(c));
                // A text of spaces counts as blank; a field that is already null is left alone.
                if (!f.isNull() && f.asString().trimmed().isEmpty())
                    f.clear();
            }
        }
        ui::EntryForm::confirm();
    }
};

}  // namespace WS_UNIDADE
}  // namespace

// The chosen text itself is stored in the VIA columns, which hold 20 characters. The longest route
// here, "Sonda Naso-Gástrica", takes 19, so a new entry has to be checked against that size.
const QStringList& TRel_Uso_Antibiotico::Vias()
{
    static const QStringList vias = {
        QStringLiteral("Auricular"),     QStringLiteral("Gastrostomia"), QStringLiteral("Nasal"),
        QStringLiteral("I.M."),          QStringLiteral("I.V."),         QStringLiteral("Inalatória"),
        QStringLiteral("Ocular"),        QStringLiteral("Oral"),         QStringLiteral("Retal"),
        QStringLiteral("Sonda Enteral"), QStringLiteral("Sub-Cutânea"),  QStringLiteral("Sub-Lingual"),
        QStringLiteral("Tópico"),        QStringLiteral("Vaginal"),      QStringLiteral("Vulvar"),
        QStringLiteral("Sonda Naso-Gástrica"),
    };
    return vias;
}

TRel_Uso_Antibiotico::TRel_Uso_Antibiotico(TCad_NotaMed& prescricao)
    : QDialog(&prescricao, Qt::Window), prescricao_(prescricao)
{
    setObjectName(QStringLiteral("Rel_Uso_Antibiotico"));
    setWindowTitle(QStringLiteral("Controle de Antibiotico"));
    Agora = [this] { return prescricao_.Agora(); };
    // The data comes before the screen, because the controls are bound to Xccih as they are made.
    CriaDados();
    CriaTela();
}

TRel_Uso_Antibiotico::~TRel_Uso_Antibiotico()
{
    // The handlers capture this dialog. They are detached first so that a state change while the
    // children are being destroyed cannot reach AtualizaBotoes.
    Xccih->onStateChange = nullptr;
    Xccih->onDataChange = nullptr;
    // The sheet is made without the dialog as parent, so it is deleted here; it is still null if
    // nothing was printed.
    delete Ficha_Antibiotico2;
}

// Builds the dataset, its fields and their events, on the invoice connection and transaction of
// the prescription's data. The screen and the other methods rely on the field names made here.
void TRel_Uso_Antibiotico::CriaDados()
{
    namespace d = WS_UNIDADE;
    TDados& dados = prescricao_.dados();
    ccih = new db::DataSet(dados.conexoes().Fatura, dados.conexoes().TransFatura, this);
    ccih->setObjectName(QStringLiteral("ccih"));
    // The condition must stay alone on the second line, index 1: Abre and BuscaCodigo replace that
    // line and leave the select and the order as they are.
    ccih->sql().setLines({QStringLiteral("SELECT * FROM REL_USO_ANTIBIOTICO"), QStringLiteral("WHERE CPS = :CPS"),
                          QStringLiteral("ORDER BY INDICE DESC")});
    ccih->param(QStringLiteral("CPS")).setValue(0);
    ccih->setUpdateTable(QStringLiteral("REL_USO_ANTIBIOTICO"), QStringLiteral("INDICE"));
    ccih->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_REL_USO_ANTIBIOTICO"));
    ccih->addField(QStringLiteral("INDICE"), db::FieldType::Integer).displayLabel = QStringLiteral("Código");
    const struct {
        const char* nome;
        const char* rotulo;
    } obrigatorios[] = {{"DATA", "Data"},
                        {"DIAGNOSTICO", "Diagnostico"},
                        {"JUSTIFICATIVA", "Justificativa"},
                        {"PLANOTERAPEUTICO", "Plano Terapêutico"},
                        {"CODIGOMED1", "Código"},
                        {"ANTIMICROBIANO1", "Antimicrobiano"}};
    for (const auto& o : obrigatorios) {
        const bool data = qstrcmp(o.nome, "DATA") == 0;
        const bool codigo = qstrcmp(o.nome, "CODIGOMED1") == 0;
        const bool texto = !data && !codigo && qstrcmp(o.nome, "ANTIMICROBIANO1") != 0;
        // The type follows from the name: DATA is a date and time, CODIGOMED1 an integer,
        // ANTIMICROBIANO1 a string of 60, and what remains are memos, with no size.
        db::Field& f = ccih->addField(QString::fromLatin1(o.nome),
                                      data     ? db::FieldType::DateTime
                                      : codigo ? db::FieldType::Integer
                                      : texto  ? db::FieldType::Memo
                                               : db::FieldType::String,
                                      texto || data || codigo ? 0 : 60);
        f.required = true;
        f.displayLabel = QString::fromUtf8(o.rotulo);
    }
    for (int i = 1; i <= 5; ++i) {
        if (i > 1) {
            ccih->addField(d::coluna("CODIGOMED", i), db::FieldType::Integer);
            ccih->addField(d::coluna("ANTIMICROBIANO", i), db::FieldType::String, 60);
        }
        ccih->addField(d::coluna("DOSEDIARIA", i), db::FieldType::String, 10);
        ccih->addField(d::coluna("VIA", i), db::FieldType::String, 20);
        for (const char* c : {"INICIO", "FINAL"})
            ccih->addField(d::coluna(c, i), db::FieldType::Date).displayFormat = QStringLiteral("dd/mm/yyyy");
        ccih->addField(d::coluna("TEMPO", i), db::FieldType::Integer);

        // Checks a code against MATMED and writes the product's name beside it. While
        // NovoRelatorio copies an authorization, preenchendo_ turns this off, so the copied names
        // are not replaced by the catalogue's.
        ccih->field(d::coluna("CODIGOMED", i)).onValidate = [this, i](db::Field& f) {
            if (f.isNull() || preenchendo_)
                return;
            const QVariant nome =
                db::scalar(*ccih->database(), QStringLiteral("SELECT A_NOME FROM MATMED WHERE CODIGOMM = :C"),
                           {{QStringLiteral("C"), f.asInteger()}}, ccih->transaction());
            if (nome.isNull()) {
                ui::Dialogs::warning(QStringLiteral("Produto não encontrado"));
                // The exception refuses the unknown code after the user has been warned, and the
                // name is not touched.
                throw db::Abort();
            }
            // The name is cut to the 60 characters of its column.
            ccih->field(WS_UNIDADE::coluna("ANTIMICROBIANO", i)).setValue(nome.toString().left(60));
        };
        // Works out the last day from the first day and the length, counting the first day itself:
        // a start on 10/03 with 7 days gives 16/03, which is 10 + 7 - 1. It runs when TEMPO
        // changes, so the start has to be filled in before the length.
        ccih->field(d::coluna("TEMPO", i)).onChange = [this, i](db::Field& f) {
            namespace dd = WS_UNIDADE;
            const QDate inicio = ccih->field(dd::coluna("INICIO", i)).asDate();
            if (f.isNull() || !inicio.isValid())
                return;
            ccih->field(dd::coluna("FINAL", i)).setValue(inicio.addDays(f.asInteger() - 1));
        };
    }
    ccih->onNewRecord = [this](db::DataSet&) { NovoRelatorio(); };
    // Stamps the change in its own columns (USER2, DATAUSER2, IP1, VERSAO1), apart from those
    // NovoRelatorio fills at creation. With no doctor logged in the user is null, not 0. The
    // address and the version are cut to 16 and 20 characters.
    ccih->afterEdit = [this](db::DataSet& ds) {
        const QString medico = prescricao_.dados().medicoatualsistema.trimmed();
        ds.field(QStringLiteral("USER2")).setValue(medico.isEmpty() ? QVariant() : QVariant(medico.toInt()));
        ds.field(QStringLiteral("DATAUSER2")).setValue(Agora());
        ds.field(QStringLiteral("IP1")).setValue(IPLocal.left(16));
        ds.field(QStringLiteral("VERSAO1")).setValue(VersaoPrograma.left(20));
    };
    Xccih = new db::DataSource(ccih, this);
}

// Builds the patient line, the entry form with its grid and record tab, and the buttons, then
// connects them. Needs Xccih, so it runs after CriaDados.
void TRel_Uso_Antibiotico::CriaTela()
{
    namespace d = WS_UNIDADE;
    auto* layout = new QVBoxLayout(this);
    auto* paciente = new QFrame(this);
    auto* lp = new QHBoxLayout(paciente);
    // Adds a caption and an empty label after it, and returns the empty one, which MostraPaciente
    // fills.
    const auto rotulo = [paciente, lp](const char* texto, const char* nome) {
        lp->addWidget(new QLabel(QString::fromUtf8(texto), paciente));
        auto* l = new QLabel(paciente);
        l->setObjectName(QString::fromLatin1(nome));
        lp->addWidget(l);
        return l;
    };
    w_Paciente = rotulo("Paciente", "w_Paciente");
    w_Nasc = rotulo("Nasc", "w_Nasc");
    w_Sexo = rotulo("Sexo", "w_Sexo");
    lp->addStretch(1);
    layout->addWidget(paciente);

    Relatorio = new d::EntradaRelatorio(this);
    // Agrees with the select's descending INDICE order.
    Relatorio->newestFirst = true;
    Relatorio->setDataSource(Xccih);
    Relatorio->setKeyFields(QStringLiteral("INDICE"));
    layout->addWidget(Relatorio, 1);
    // The grid is for choosing a report; the values are changed on the record tab.
    Relatorio->Grid->setGridReadOnly(true);
    Relatorio->Grid->addColumn(QStringLiteral("INDICE"), QStringLiteral("Código"), 60);
    Relatorio->Grid->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 90);
    Relatorio->Grid->addColumn(QStringLiteral("ANTIMICROBIANO1"), QStringLiteral("Antimicrobiano"), 250);
    Relatorio->PageControl->setTabText(Relatorio->PageControl->indexOf(Relatorio->TabCadastro), QStringLiteral("Padrão"));

    QWidget* cadastro = Relatorio->TabCadastro;
    auto* lc = new QVBoxLayout(cadastro);
    auto* cabecalho = new QHBoxLayout;
    // Makes an edit bound to a column of `ccih`; the object name is given apart, since it can
    // differ from the column.
    const auto campo = [this](const QString& coluna, QWidget* pai, const char* nome) {
        auto* e = new ui::DBEdit(Xccih, coluna, pai);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    const struct {
        const char* rotulo;
        const char* coluna;
    } topo[] = {{"Código", "INDICE"}, {"Prescrição:", "PRESCRICAO"}, {"Atendimento:", "CPS"}, {"Data:", "DATA"}};
    for (const auto& t : topo) {
        cabecalho->addWidget(new QLabel(QString::fromUtf8(t.rotulo), cadastro));
        ui::DBEdit* e = campo(QString::fromLatin1(t.coluna), cadastro, t.coluna);
        // The key is not typed over. Its edit is read-only and the search button sits beside it,
        // because finding a report by number goes through BuscaCodigo.
        if (qstrcmp(t.coluna, "INDICE") == 0) {
            e->setDataReadOnly(true);
            cabecalho->addWidget(e);
            Busca = new QToolButton(cadastro);
            Busca->setObjectName(QStringLiteral("Busca"));
            Busca->setText(QStringLiteral("..."));
            Busca->setToolTip(QStringLiteral("Busca pelo Nome - F3"));
            cabecalho->addWidget(Busca);
            continue;
        }
        cabecalho->addWidget(e);
    }
    cabecalho->addStretch(1);
    lc->addLayout(cabecalho);

    const auto memo = [&](const char* titulo, const char* coluna, const char* nome) {
        auto* g = new QGroupBox(QString::fromUtf8(titulo), cadastro);
        auto* lg = new QVBoxLayout(g);
        auto* m = new ui::DBMemo(Xccih, QString::fromLatin1(coluna), g);
        m->setObjectName(QString::fromLatin1(nome));
        // At most 250 characters, as the printed sheet has room for.
        connect(m, &QPlainTextEdit::textChanged, m, [m] {
            // This test also ends the recursion: cutting the text fires the same signal again, and
            // the second run finds 250 characters and returns. A pasted text of 260 is thus cut
            // once, losing its last 10.
            if (m->toPlainText().size() <= d::TamanhoTextos)
                return;
            m->setPlainText(m->toPlainText().left(d::TamanhoTextos));
            // Setting the text sends the cursor to the start, so it is moved back to the end,
            // where the user was typing.
            m->moveCursor(QTextCursor::End);
        });
        lg->addWidget(m);
        lc->addWidget(g);
        return m;
    };
    DBMemoDiagnostico = memo(" Diagnostico (Informações sobre o diagnostico de base, tempo de internamento, comorbidades) ",
                             "DIAGNOSTICO", "DBMemoDiagnostico");
    DBMemoPlano = memo("Plano Terapêutico (Posologia e duração do tratamento)", "PLANOTERAPEUTICO", "DBMemoPlano");
    DBMemoJustificativa = memo(" Justificativa da escolha terapêutica, informações de culturas e sitio da infecção a ser "
                               "tratado ",
                               "JUSTIFICATIVA", "DBMemoJustificativa");

    auto* linhas = new QGridLayout;
    int c = 0;
    for (const char* t : {"Código", "Antimicrobiano", "Dose Diária", "Via", "Inicio", "Tempo", "Final"})
        linhas->addWidget(new QLabel(QString::fromUtf8(t), cadastro), 0, c++);
    for (int i = 0; i < 5; ++i) {
        // Arrays count from 0 and columns from 1: Codigo[0] edits CODIGOMED1 and Codigo[4] edits
        // CODIGOMED5.
        const int n = i + 1;
        // Returns the bytes by value. The pointer taken from them lasts until the end of the
        // calling statement, which is enough because the name is turned into a QString there; it
        // must not be kept.
        const auto nome = [n](const char* base) { return (QString::fromLatin1(base) + QString::number(n)).toLatin1(); };
        Codigo[i] = campo(d::coluna("CODIGOMED", n), cadastro, nome("Codigo").constData());
        // Sends the keys of this edit through eventFilter, where F1 opens the product lookup.
        Codigo[i]->installEventFilter(this);
        Antimicrobiano[i] = campo(d::coluna("ANTIMICROBIANO", n), cadastro, nome("Antimicrobiano").constData());
        // The name follows from the code, through the check in CriaDados, and is not typed.
        Antimicrobiano[i]->setDataReadOnly(true);
        DoseDiaria[i] = campo(d::coluna("DOSEDIARIA", n), cadastro, nome("DoseDiaria").constData());
        Via[i] = new ui::DBComboBox(Xccih, d::coluna("VIA", n), cadastro);
        Via[i]->setObjectName(QString::fromLatin1(nome("Via")));
        Via[i]->setItems(Vias());
        Inicio[i] = campo(d::coluna("INICIO", n), cadastro, nome("Inicio").constData());
        Inicio[i]->setEditMask(QStringLiteral("!99/99/9999;1;_"));
        Tempo[i] = campo(d::coluna("TEMPO", n), cadastro, nome("Tempo").constData());
        Final[i] = campo(d::coluna("FINAL", n), cadastro, nome("Final").constData());
        // Tab skips the last day, which is normally worked out from the length; a click still
        // reaches it.
        Final[i]->setFocusPolicy(Qt::ClickFocus);
        int col = 0;
        for (QWidget* w : std::initializer_list<QWidget*>{Codigo[i], Antimicrobiano[i], DoseDiaria[i], Via[i], Inicio[i],
                                                          Tempo[i], Final[i]})
            linhas->addWidget(w, n, col++);
    }
    lc->addLayout(linhas);

    Imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    Imprimir->setObjectName(QStringLiteral("Imprimir"));
    DiretoImpressora = new QCheckBox(QStringLiteral("Direto p/ Impressora"), this);
    DiretoImpressora->setObjectName(QStringLiteral("DiretoImpressora"));
    DiretoImpressora->setToolTip(QStringLiteral("Direto p/ Impressora"));
    Relatorio->buttonBar()->addWidget(Imprimir);
    Relatorio->buttonBar()->addWidget(DiretoImpressora);
    ui::connect(Busca, &QToolButton::clicked, this, [this] { BuscaCodigo(); });
    ui::connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this, [this] { BuscaCodigo(); });
    ui::connect(Imprimir, &QPushButton::clicked, this, [this] { Imprime(); });
    // Runs after the form's own include: the report of the open prescription.
    ui::connect(Relatorio->Incluir, &QPushButton::clicked, this, [this] {
        // The include may not have started a new record; without one there is nothing to fill.
        if (ccih->state() != db::State::Insert)
            return;
        // The insert has already run NovoRelatorio by now, so the values of the open prescription
        // replace the ones set there.
        PreencheDaPrescricao();
        DBMemoDiagnostico->setFocus();
    });
    Xccih->onStateChange = [this](db::DataSource&) { AtualizaBotoes(); };
    // Sets the first state of the print button, as no state change has been signalled yet. The
    // button must exist by this point.
    AtualizaBotoes();
}

// The reports have no rights of their own: whoever may include, change or delete in the
// prescription program may do the same here.
void TRel_Uso_Antibiotico::Direitos()
{
    const DireitosPrograma d = DireitosDoPrograma(TituloNotaMed);
    Relatorio->setRights(d.incluir, d.alterar, d.excluir);
}

// Printing waits for a saved report, because the sheet is given only the report's number and
// attendance, not the values being edited.
void TRel_Uso_Antibiotico::AtualizaBotoes()
{
    Imprimir->setEnabled(ccih->state() == db::State::Browse && !ccih->isEmpty());
}

// Reads the patient dataset shared with the prescription. With none open, or an empty one, the
// labels are blanked so that the previous patient's data does not stay on screen.
void TRel_Uso_Antibiotico::MostraPaciente()
{
    db::DataSet* pac = prescricao_.dados().Paciente;
    const bool tem = pac && pac->active() && !pac->isEmpty();
    w_Paciente->setText(tem ? pac->field(QStringLiteral("A_NOME")).asString() : QString());
    w_Nasc->setText(tem ? pac->field(QStringLiteral("NASC")).asDate().toString(QStringLiteral("dd/MM/yyyy")) : QString());
    w_Sexo->setText(tem ? pac->field(QStringLiteral("SEXO")).asString() : QString());
}

void TRel_Uso_Antibiotico::Abre(int codigocps)
{
    // Closing comes after the cancel, so a half-entered report is dropped and not carried into the
    // next attendance.
    if (ccih->state() == db::State::Edit || ccih->state() == db::State::Insert)
        ccih->cancel();
    ccih->close();
    // BuscaCodigo may have left its own condition here. The line is put back before the CPS value
    // is bound, as the parameter belongs to this text.
    ccih->sql().setLine(1, QStringLiteral("WHERE CPS = :CPS"));
    ccih->param(QStringLiteral("CPS")).setValue(codigocps);
    ccih->open();
    Direitos();
    MostraPaciente();
    Relatorio->PageControl->setCurrentWidget(Relatorio->TabCadastro);
    AtualizaBotoes();
}

// Runs from the dataset's new-record event, so any insert gets these values. NumeroPrescricao and
// NumeroCPS must already be set by the caller.
void TRel_Uso_Antibiotico::NovoRelatorio()
{
    namespace d = WS_UNIDADE;
    db::DataSet& r = *ccih;
    // Read once, so that DATA and DATAUSER1 hold the same instant.
    const QDateTime agora = Agora();
    // The authorization's codes and names are taken as the committee wrote them.
    preenchendo_ = true;
    // Lowers the flag on every way out, including the early return when there is no authorization;
    // left raised, it would turn off the product check for typed codes.
    const auto fim = qScopeGuard([this] { preenchendo_ = false; });
    r.field(QStringLiteral("INDICE")).setValue(ProximoCodigo(QStringLiteral("GEN_REL_USO_ANTIBIOTICO"), r.database()));
    r.field(QStringLiteral("PRESCRICAO")).setValue(NumeroPrescricao);
    r.field(QStringLiteral("CPS")).setValue(NumeroCPS);
    const QString medico = prescricao_.dados().medicoatualsistema.trimmed();
    r.field(QStringLiteral("USER1")).setValue(medico.isEmpty() ? QVariant() : QVariant(medico.toInt()));
    r.field(QStringLiteral("DATA")).setValue(agora);
    r.field(QStringLiteral("DATAUSER1")).setValue(agora);
    r.field(QStringLiteral("IP")).setValue(IPLocal.left(16));
    r.field(QStringLiteral("VERSAO")).setValue(VersaoPrograma.left(20));

    // Reads in the dataset's own connection and transaction. The highest INDICE of the attendance
    // is taken as the newest authorization.
    db::Statement q(*r.database(), r.transaction());
    q.setSql(QStringLiteral("SELECT FIRST 1 * FROM CCIH WHERE CPS = :CPS ORDER BY INDICE DESC"));
    q.param(QStringLiteral("CPS")).setValue(NumeroCPS);
    q.execute();
    // Without an authorization the report keeps just its key, numbers and stamps, and the user
    // writes the rest.
    if (!q.next())
        return;
    const auto da = [&q](const QString& coluna) { return q.value(coluna); };
    // Null and blank texts both count as empty, so neither is copied over a field.
    const auto vazio = [](const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); };
    r.field(QStringLiteral("DIAGNOSTICO")).setValue(da(QStringLiteral("DIAGNOSTICO")));
    r.field(QStringLiteral("JUSTIFICATIVA")).setValue(da(QStringLiteral("PROCEDIMENTO")));
    // Line n takes the authorization's columns with the suffix one lower (none for line 1).
    for (int n = 1; n <= 5; ++n) {
        const QString sufixo = n == 1 ? QString() : QString::number(n - 1);
        const QVariant codigo = da(QStringLiteral("CODIGOMED") + sufixo);
        if (!vazio(codigo)) {
            r.field(d::coluna("CODIGOMED", n)).setValue(codigo);
            // The authorization has one length and one final date, without suffix, repeated on
            // each line that has a code. Setting TEMPO fires its event, but no start has been set
            // here yet, so nothing is worked out and FINAL takes the authorization's date.
            r.field(d::coluna("TEMPO", n)).setValue(da(QStringLiteral("TEMPO")));
            r.field(d::coluna("FINAL", n)).setValue(da(QStringLiteral("DATAFINAL")).toDate());
        }
        const struct {
            const char* deles;
            const char* nosso;
            int tamanho;
        } textos[] = {{"ANTIMICROBIANO", "ANTIMICROBIANO", 60}, {"VIA", "VIA", 20}, {"DOSEDIARIA", "DOSEDIARIA", 10}};
        // The texts do not depend on the code: a product named without one is still carried over.
        // Each is cut to the size of the column that receives it.
        for (const auto& t : textos) {
            const QVariant v = da(QString::fromLatin1(t.deles) + sufixo);
            if (!vazio(v))
                r.field(d::coluna(t.nosso, n)).setValue(v.toString().left(t.tamanho));
        }
    }
}

// Needs the dataset in insert or edit state. The prescription and attendance come from the open
// prescription's row, and from the numbers given by the caller when there is no row.
void TRel_Uso_Antibiotico::PreencheDaPrescricao()
{
    db::DataSet& r = *ccih;
    db::DataSet& notamed = *prescricao_.NotaMed;
    const bool temLinha = notamed.active() && !notamed.isEmpty();
    r.field(QStringLiteral("NOMEPAC")).setValue(prescricao_.Nome_Paciente.left(100));
    r.field(QStringLiteral("PRESCRICAO"))
        .setValue(temLinha ? notamed.field(QStringLiteral("A_NOTAMED")).value() : QVariant(NumeroPrescricao));
    r.field(QStringLiteral("CPS")).setValue(temLinha ? notamed.field(QStringLiteral("CODIGOCPS")).value()
                                                     : QVariant(NumeroCPS));
    // Setting the start does not fire the TEMPO event, so a final day taken from the authorization
    // stays as it is.
    r.field(QStringLiteral("INICIO1")).setValue(Agora().date());
}

void TRel_Uso_Antibiotico::BuscaCodigo()
{
    // A report being entered or changed must be confirmed or cancelled first, because the search
    // closes the dataset.
    if (ccih->state() != db::State::Browse && ccih->state() != db::State::Inactive)
        return;
    const CodigoDigitado resposta = PerguntaCodigo();
    if (!resposta.respondido)
        return;
    const int codigo = resposta.codigo;
    ccih->close();
    // The list shrinks to this one report until the next Abre puts the attendance's condition
    // back. A number that is not found leaves the dataset empty and the print button off.
    ccih->sql().setLine(1, QStringLiteral("WHERE INDICE = :INDICE"));
    ccih->param(QStringLiteral("INDICE")).setValue(codigo);
    ccih->open();
    AtualizaBotoes();
}

// Lets the user choose a product and enters its code in the given line. Giving up at any point
// leaves the report unchanged, since editing starts only after a product has been chosen.
void TRel_Uso_Antibiotico::BuscaProduto(int linha)
{
    if (linha < 1 || linha > 5 || !ccih->active())
        return;
    TConsulta* consulta = CriaConsulta();
    consulta->Label3->setText(QStringLiteral("MatMed2"));
    if (consulta->ShowMatMed2() != 1)
        return;
    const int produto = consulta->CodigoMM2();
    if (produto == 0)
        return;
    // A record already being inserted or edited goes on as it is.
    if (ccih->state() == db::State::Browse)
        ccih->edit();
    db::Field& f = ccih->field(WS_UNIDADE::coluna("CODIGOMED", linha));
    // The code goes through the field's own check, which writes the product's name in the same
    // line.
    f.setText(QString::number(produto));
}

bool TRel_Uso_Antibiotico::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1)
        for (int i = 0; i < 5; ++i)
            if (watched == Codigo[i]) {
                // Exceptions must not cross Qt's event handling, so the lookup runs guarded.
                // Returning true afterwards keeps F1 from going on to the edit.
                ui::guarded([this, i] { BuscaProduto(i + 1); });
                return true;
            }
    return QDialog::eventFilter(watched, event);
}

void TRel_Uso_Antibiotico::Imprime()
{
    // An attendance of 0 counts as not filled in, the same as null.
    if (!ccih->active() || ccih->isEmpty() || ccih->field(QStringLiteral("CPS")).isNull() ||
        ccih->field(QStringLiteral("CPS")).asInteger() == 0) {
        ui::Dialogs::information(QStringLiteral("Preencha formulario antes de imprimir"));
        return;
    }
    if (!Ficha_Antibiotico2)
        Ficha_Antibiotico2 = new TFicha_Antibiotico2(prescricao_.dados());
    // The report and the attendance are set before Prepara on each print, as the sheet is kept and
    // still holds those of the last one.
    Ficha_Antibiotico2->Relatorio = ccih->field(QStringLiteral("INDICE")).asInteger();
    Ficha_Antibiotico2->varcps = ccih->field(QStringLiteral("CPS")).asString();
    Ficha_Antibiotico2->Prepara();
    if (DiretoImpressora->isChecked())
        Ficha_Antibiotico2->print();
    else
        Ficha_Antibiotico2->preview();
}
