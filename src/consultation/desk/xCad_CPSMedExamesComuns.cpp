// The request side of "Exames-F8": the changes between its pages, the SUS request
// print by procedure type, the one-click common exams and the exam packages behind the
// configurable buttons, a new DICOM study for the current request and the font of the
// results text.
#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextCursor>

#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/xGanchosCPSMed.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "data/xTraducaoPacote.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// Turns the buttons of the exam request page into rows of CPS6, the requests of the attendance
// open in CPS1. ligaExamesComuns builds and connects the controls, LancamentoPacotePadrao gives
// the package buttons their captions and tags, and the click handlers pick codes from the plan's
// row in Convenio and post them through lancaPedido. Page changes open and close CPS6, so the code
// that adds requests opens it when it finds it closed. The SUS print swaps one line of the CPS6
// query for a filtered one and puts it back before it goes on.
constexpr int kTagTorax = 40805018;
constexpr int kTagECG = 40101010;
// Position, within the CPS6 query, of the line that BotaoSUSClick overwrites. The query text must
// keep its WHERE condition alone on that line, or the print would replace something else.
constexpr int kLinhaCondicaoPedidos = 3;

// The base condition is spelled out again because setLine replaces the whole line. Each filter is
// appended to it with AND, so the print stays limited to one attendance.
QString condicaoPedidos()
{
    return QStringLiteral("WHERE CPS6.CODIGOCPS6 = :CODIGOCPS");
}

// One request appended with `codigo` and posted; a refusal (the rules' own message, or
// an engine error) cancels the row. False when it was not stored.
bool lancaPedido(db::DataSet& cps6, const QString& codigo)
{
    // The three handlers are empty and fall through to the cancel below, so a caller learns that
    // the row was not stored but not why. Callers show their own message.
    try {
        if (!cps6.active())
            cps6.open();
        cps6.append();
        cps6.field(QStringLiteral("CODIGOAMB")).setValue(codigo);
        cps6.post();
        return true;
    } catch (const db::Abort&) {
    } catch (const db::EngineError&) {
    } catch (const std::exception&) {
    }
    // A refused post can leave the new row pending. Dropping it returns the dataset to browsing,
    // so the next code of a package can be appended.
    if (cps6.state() == db::State::Insert || cps6.state() == db::State::Edit)
        cps6.cancel();
    return false;
}

// Whether the attendance already requests the exam of that code, as stored.
bool jaPedido(TDados& dados, const QVariant& codigocps, const QString& codigo)
{
    // The query yields the constant 1 when a matching row exists and no row otherwise, so a null
    // result means the exam was not requested.
    return !db::scalar(*dados.conexoes().Fatura,
                       QStringLiteral("SELECT FIRST 1 1 FROM CPS6 WHERE CODIGOCPS6 = :C AND CODIGOAMB = :A"),
                       {{QStringLiteral("C"), codigocps}, {QStringLiteral("A"), codigo}}, dados.conexoes().TransFatura)
                .isNull();
}

QString mensagemNaoIncluido(const QString& codigo)
{
    return QStringLiteral("Codigo ") + codigo + QStringLiteral(" não incluido\rFavor Verificar");
}

// Returns the first column of every row. The whole result is read into the list before returning,
// so callers can post requests while walking it without a cursor still open.
QVariantList linhas(TDados& dados, const QString& sql, const QVariantMap& params)
{
    db::Statement st(*dados.conexoes().Fatura, dados.conexoes().TransFatura);
    st.setSql(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        st.param(it.key()).setValue(it.value());
    st.execute();
    QVariantList l;
    while (st.next())
        l << st.value(0);
    return l;
}

}  // namespace WS_UNIDADE
}  // namespace

// Must run once, after GrupoExamesComuns, the package buttons, the DICOM popup and the results
// panel exist. A second call would add the controls and their connections again.
void TCad_CPSMed::ligaExamesComuns()
{
    namespace d = WS_UNIDADE;
    auto* comuns = findChild<QGroupBox*>(QStringLiteral("GrupoExamesComuns"));
    d_->SpeedButtonTorax = new QPushButton(QStringLiteral("Torax P.A."), comuns);
    d_->SpeedButtonTorax->setObjectName(QStringLiteral("SpeedButtonTorax"));
    d_->SpeedButtonECG = new QPushButton(QStringLiteral("E.C.G."), comuns);
    d_->SpeedButtonECG->setObjectName(QStringLiteral("SpeedButtonECG"));
    // Both go in at position 0, so the last one inserted comes first: Torax, then E.C.G., then
    // whatever the group already held.
    if (auto* l = dynamic_cast<ui::FlowLayout*>(comuns->layout())) {
        l->insertWidget(0, d_->SpeedButtonECG);
        l->insertWidget(0, d_->SpeedButtonTorax);
    }
    ui::connect(d_->SpeedButtonTorax, &QPushButton::clicked, this, [this] { ExameComumClick(d::kTagTorax); });
    ui::connect(d_->SpeedButtonECG, &QPushButton::clicked, this, [this] { ExameComumClick(d::kTagECG); });
    // The tag is read at the moment of the click, not here, so LancamentoPacotePadrao can give a
    // button another package without connecting it again.
    for (QPushButton* b : d_->BotoesExameComum)
        ui::connect(b, &QPushButton::clicked, this, [this, b] { PacoteExameComumClick(b->property("tag").toInt()); });

    ui::connect(d_->BotaoSUS, &QPushButton::clicked, this, &TCad_CPSMed::BotaoSUSClick);
    // Decided once, at this point: the print hook has to be registered before this method runs for
    // the button to be enabled.
    d_->BotaoSUS->setEnabled(bool(Ganchos_CPSMed().ImprimeRelSUS));

    d_->AssociarNovoDICOM1 = d_->PopupDICOM->addAction(QStringLiteral("&3 - Associar Imagem a um novo DICOM"));
    d_->AssociarNovoDICOM1->setObjectName(QStringLiteral("AssociarNovoDICOM1"));
    ui::connect(d_->AssociarNovoDICOM1, &QAction::triggered, this, &TCad_CPSMed::AssociarNovoDICOM1Click);

    d_->SpeedButtonFonteResultado = new QPushButton(QStringLiteral("A"), d_->PanelResultado);
    d_->SpeedButtonFonteResultado->setObjectName(QStringLiteral("SpeedButtonFonteResultado"));
    d_->SpeedButtonFonteResultado->setToolTip(QStringLiteral("Seleciona a Fonte"));
    if (d_->PanelResultado->layout())
        d_->PanelResultado->layout()->addWidget(d_->SpeedButtonFonteResultado);
    ui::connect(d_->SpeedButtonFonteResultado, &QPushButton::clicked, this, &TCad_CPSMed::SpeedButtonFonteResultadoClick);

    // The signal tells only the new page, so the lambda remembers the one before it. While
    // criando_ is set the change is not acted on but is still remembered. Before the first change
    // the remembered page is null.
    ui::connect(d_->PageControl4, &QTabWidget::currentChanged, this, [this, anterior = static_cast<QWidget*>(nullptr)]() mutable {
        QWidget* atual = d_->PageControl4->currentWidget();
        if (!d_->criando_)
            PageControl4Change(anterior);
        anterior = atual;
    });
}

// Deals the rows of BOTAOEXAME to the buttons in order of name. With 3 rows and 5 buttons, the
// first three get a package and the other two are hidden; rows beyond the number of buttons are
// not offered.
void TCad_CPSMed::LancamentoPacotePadrao()
{
    // Cleared first, so that a repeated call leaves no caption or tag of a package that is no
    // longer in the table.
    for (QPushButton* b : d_->BotoesExameComum) {
        b->setText(QString());
        b->setProperty("tag", 0);
    }
    db::Statement st(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
    st.setSql(QStringLiteral("SELECT CODIGO, NOME FROM BOTAOEXAME ORDER BY NOME"));
    st.execute();
    for (QPushButton* b : d_->BotoesExameComum) {
        if (!st.next())
            break;
        b->setText(st.value(1).toString().trimmed());
        b->setProperty("tag", st.value(0).toString().trimmed().toInt());
    }
    // Visibility follows the caption, so a row whose name is blank hides its button as well.
    for (QPushButton* b : d_->BotoesExameComum)
        b->setVisible(!b->text().isEmpty());
}

// Keeps CPS6 and LAUDOSLAB open according to the page shown. The arrival on TabSheet8, the
// departure from it and the arrival on tsSolicitacao are handled in that order, and the last
// relies on what the earlier ones did.
void TCad_CPSMed::PageControl4Change(QWidget* anterior)
{
    d_->CPSAMEV->checkBrowseMode();
    db::DataSet& cps6 = *dados_.CPS6;
    QWidget* atual = d_->PageControl4->currentWidget();
    if (atual == d_->TabSheet8) {
        TabSheet8Show();
        d_->LAUDOSLAB->close();
        if (!cps6.active())
            cps6.open();
    } else if (anterior == d_->TabSheet8) {
        // A pending request is settled before the close, while the row still exists.
        cps6.checkBrowseMode();
        cps6.close();
    }
    if (atual == d_->TabSheet24) {
        // Closing before opening runs the query again, so each visit to the page reads the reports
        // afresh.
        d_->LAUDOSLAB->close();
        d_->LAUDOSLAB->open();
    }
    // Has to come after the close above: going from TabSheet8 straight to tsSolicitacao closes
    // CPS6 first and opens it again here, which also rereads the list.
    if (atual == d_->tsSolicitacao && !cps6.active())
        cps6.open();
}

// Settles and rereads the requests, narrows the CPS6 query to the chosen type, prints, restores
// the query and then decides whether to pause the attendance.
void TCad_CPSMed::BotaoSUSClick()
{
    namespace d = WS_UNIDADE;
    const GanchosCPSMed& g = Ganchos_CPSMed();
    db::DataSet& cps6 = *dados_.CPS6;
    if (!g.ImprimeRelSUS || !dados_.CPS1->active() || dados_.CPS1->isEmpty())
        return;
    if ((cps6.state() == db::State::Edit || cps6.state() == db::State::Insert) &&
        ui::Dialogs::ask(QStringLiteral("Exame está em edição. Deseja Gravar?")))
        cps6.post();
    cps6.checkBrowseMode();
    cps6.close();
    cps6.open();
    // Only the first letter counts. Without the hook the type is empty, which prints the whole
    // list just as "T" does.
    const QString tipo = g.EscolheTipoExame ? g.EscolheTipoExame(*this).trimmed().left(1) : QString();
    // Saved before either branch below overwrites it; Restaura writes this exact text back.
    const QString original = cps6.sql().line(d::kLinhaCondicaoPedidos);
    cps6.close();
    if (tipo == QLatin1String("Z")) {
        // "Z" selects one exam by its code instead of a type. The code is the one CodigoExameComum
        // gives for an ECG under a plan whose FROMCONVENIO is 10.
        cps6.sql().setLine(d::kLinhaCondicaoPedidos, d::condicaoPedidos() + QStringLiteral(" AND SERVICOS.A_CODAMB = :CODIGOECG"));
        cps6.param(QStringLiteral("CODIGOECG")).setValue(QStringLiteral("11020036"));
    } else if (!tipo.isEmpty() && tipo != QLatin1String("T")) {
        // Any other letter is matched with A_TIPO: "L" prints only the services whose type is L.
        // The parameter exists only once the new line is in the query, so its value is set
        // afterwards.
        cps6.sql().setLine(d::kLinhaCondicaoPedidos, d::condicaoPedidos() + QStringLiteral(" AND SERVICOS.A_TIPO = :TIPOSUS"));
        cps6.param(QStringLiteral("TIPOSUS")).setValue(tipo);
    }
    // The list is whole again on every way out of the print.
    struct Restaura {
        db::DataSet& ds;
        QString linha;
        // Runs when the inner block ends, also when opening or printing throws. The reopening is
        // guarded because an exception leaving a destructor would end the program.
        ~Restaura()
        {
            ds.close();
            ds.sql().setLine(WS_UNIDADE::kLinhaCondicaoPedidos, linha);
            ui::guarded([this] { ds.open(); });
        }
    };
    // Starts as true, so a list that is closed or empty after the print does not lead to a pause.
    bool externo = true;
    {
        // The block exists to end this object's life before the code below reads CPS6, which by
        // then holds the unfiltered list again.
        const Restaura restaura{cps6, original};
        cps6.open();
        cps6.first();
        g.ImprimeRelSUS(*this, cps6);
    }
    QCoreApplication::processEvents();
    // Checked again because the events just processed may have changed the dataset. The type comes
    // from the row the reopened list stands on, not from the rows printed.
    if (cps6.active() && !cps6.isEmpty())
        externo = cps6.field(QStringLiteral("TIPO")).asString().trimmed() == QLatin1String("E");
    db::DataSet& marc = *dados_.Marcacao;
    // A closed or empty Marcacao counts as not attended, so the pause then depends on the
    // request's type alone.
    const bool atendido = marc.active() && !marc.isEmpty() && marc.field(QStringLiteral("STATUS")).asInteger() == 4;
    if (!externo && !atendido)
        PausaAtendimento();
}

// The order of the tests matters: the PLANSERV prefix wins over the rest, then FROMCONVENIO 10,
// then the CBHPM table. A plan named "PLANSERV X" with FROMCONVENIO 10 thus gets 32050178 for the
// chest exam, not 04030170. A tag other than kTagTorax gives the ECG code.
QString TCad_CPSMed::CodigoExameComum(int tag, const QString& nomeConvenio, int fromconvenio, bool tabelaCBHPM)
{
    const bool torax = tag == WS_UNIDADE::kTagTorax;
    if (nomeConvenio.left(8) == QLatin1String("PLANSERV"))
        return torax ? QStringLiteral("32050178") : QStringLiteral("20010010");
    if (fromconvenio == 10)
        return torax ? QStringLiteral("04030170") : QStringLiteral("11020036");
    if (tabelaCBHPM)
        return torax ? QStringLiteral("40805018") : QStringLiteral("40101010");
    // Without a special case the ECG code equals the PLANSERV one; only the chest code differs.
    return torax ? QStringLiteral("32050038") : QStringLiteral("20010010");
}

// Requests one exam for the current attendance: finds its plan, turns the tag into that plan's
// code, asks if the code is already stored and posts it. Success is silent.
void TCad_CPSMed::ExameComumClick(int tag)
{
    namespace d = WS_UNIDADE;
    db::DataSet& cps1 = *dados_.CPS1;
    if (!cps1.active() || cps1.isEmpty())
        return;
    db::DataSet& conv = *dados_.Convenio;
    if (!conv.active())
        conv.open();
    // Moves the shared Convenio dataset to the attendance's plan. The fields read below, including
    // those for the error message, depend on this position.
    conv.locate(QStringLiteral("CONVENIO"), cps1.field(QStringLiteral("CONVENIO")).value());
    const int from = conv.field(QStringLiteral("FROMCONVENIO")).asInteger();
    // A plan without a CBHPM table has none (null) or 0 there.
    const db::Field& cbhpm = conv.field(QStringLiteral("TABCBHPM"));
    const QString codigo = CodigoExameComum(tag, conv.field(QStringLiteral("A_NOME")).asString(), from,
                                            !cbhpm.isNull() && cbhpm.asInteger() != 0);
    // A second press asks before the exam is requested twice.
    if (d::jaPedido(dados_, cps1.field(QStringLiteral("CODIGOCPS")).value(), codigo) &&
        !ui::Dialogs::ask(QStringLiteral("Este exame já foi solicitado neste atendimento.\rDeseja solicitar novamente?"),
                          ui::Confirmation, ui::Button::No))
        return;
    if (d::lancaPedido(*dados_.CPS6, codigo))
        return;
    // A plan billed with SUS codes names the exam as the SUS table writes it.
    if (from == 10 && conv.field(QStringLiteral("A_NOME")).asString().left(8) != QLatin1String("PLANSERV"))
        ui::Dialogs::error(tag == d::kTagTorax ? QStringLiteral("Codigo 02.04.03.017-0 (Torax P.A) não incluido\rFavor Verificar")
                                               : QStringLiteral("Codigo 02.11.02.003-6 (ECG) não incluido\rFavor Verificar"));
    else
        ui::Dialogs::error(d::mensagemNaoIncluido(codigo));
}

// Expands a package into requests in two stages: procedures translated to the plan's code set,
// requested at most once each, then items whose codes are used as they stand, repeated for each
// kit.
void TCad_CPSMed::PacoteExameComumClick(int pacote)
{
    namespace d = WS_UNIDADE;
    db::DataSet& cps1 = *dados_.CPS1;
    db::DataSet& cps6 = *dados_.CPS6;
    if (!cps1.active() || cps1.isEmpty())
        return;
    const TDados::Conexoes& c = dados_.conexoes();
    const QVariantMap chave{{QStringLiteral("P"), pacote}};
    // Tested before anything is posted, so an unknown package leaves the requests untouched.
    if (db::scalar(*c.Fatura, QStringLiteral("SELECT PACOTE FROM PACOTE1 WHERE PACOTE = :P"), chave, c.TransFatura).isNull()) {
        ui::Dialogs::error(QStringLiteral("Pacote não Encontrado!"));
        return;
    }
    db::DataSet& conv = *dados_.Convenio;
    if (!conv.active())
        conv.open();
    conv.locate(QStringLiteral("CONVENIO"), cps1.field(QStringLiteral("CONVENIO")).value());
    if (!cps6.active())
        cps6.open();
    const QVariant codigocps = cps1.field(QStringLiteral("CODIGOCPS")).value();

    // Step 2: the package's procedures, in the code set of the plan's fee table.
    for (const QVariant& item : d::linhas(dados_, QStringLiteral("SELECT A_CODAMB FROM PACOTE5 WHERE PACOTE = :P"), chave)) {
        db::Statement ref(*c.Fatura, c.TransFatura);
        // PACOTE5 holds CBHPM04 codes, and this row gives their equivalents. The columns must stay
        // in the order of the list colunas below, because the value is fetched by position.
        ref.setSql(QStringLiteral("SELECT AMB90, AMB92, AMB96, AMB99, CBHPM03, CBHPM04, SUS FROM TABHONREL WHERE CBHPM04 = :C"));
        ref.param(QStringLiteral("C")).setValue(item.toString().trimmed());
        ref.execute();
        // A missing reference skips this procedure only; the rest of the package goes on.
        if (!ref.next()) {
            ui::Dialogs::warning(QStringLiteral("Não existe Ref. com esse Codigo na Tabela Pacote5.\rFavor comunicar ao CPD. Pacote:") +
                                 QString::number(pacote));
            continue;
        }
        const QString tabhon = conv.field(QStringLiteral("TABHON")).asString().trimmed();
        const QVariant padrao = db::scalar(*c.Fatura, QStringLiteral("SELECT PADRAO FROM TABELAHON WHERE NUMERO = :N"),
                                           {{QStringLiteral("N"), conv.field(QStringLiteral("TABHON")).value()}}, c.TransFatura);
        if (padrao.isNull()) {
            ui::Dialogs::warning(QStringLiteral("Não encontrei tabela de Honorários para o convênio\r") +
                                 conv.field(QStringLiteral("A_NOME")).asString() + QStringLiteral("\r") +
                                 QStringLiteral("Favor comunicar ao Faturamento. Tabela:") + tabhon);
            continue;
        }
        // Names the column that suits the fee table's PADRAO. A name outside the list is skipped
        // without a message.
        const QString coluna = ColunaTraducaoPacote(RotinaPacote::BotaoExame, padrao.toString().trimmed());
        static const QStringList colunas{QStringLiteral("AMB90"), QStringLiteral("AMB92"), QStringLiteral("AMB96"),
                                         QStringLiteral("AMB99"), QStringLiteral("CBHPM03"), QStringLiteral("CBHPM04"),
                                         QStringLiteral("SUS")};
        if (!colunas.contains(coluna))
            continue;
        // For example, AMB92 is at index 1 of the list and so reads the second column of the
        // SELECT. An empty value means there is no equivalent code, and the procedure is passed
        // over.
        const QString codigo = ref.value(int(colunas.indexOf(coluna))).toString().trimmed();
        if (codigo.isEmpty())
            continue;
        // A procedure already stored for the attendance is skipped silently, so pressing the
        // package again does not repeat this stage. The kit items further down have no such test.
        const QVariant ja = db::scalar(*c.Fatura, QStringLiteral("SELECT FIRST 1 SEQUENCIA FROM CPS6 WHERE CODIGOCPS6 = :A AND CODIGOAMB = :C"),
                                       {{QStringLiteral("A"), codigocps}, {QStringLiteral("C"), codigo}}, c.TransFatura);
        if (!ja.isNull())
            continue;
        if (!d::lancaPedido(cps6, codigo))
            ui::Dialogs::error(d::mensagemNaoIncluido(codigo));
    }

    // Steps 3 and 4: the plan's own items and the items of every plan, once per kit.
    if (!Consulta)
        CriaConsulta(this);
    // The quantity box holds whole numbers only.
    const int kits = Consulta->edKit->value();
    const QVariantList doPlano =
        d::linhas(dados_, QStringLiteral("SELECT CODIGOAMB FROM PACOTE3 WHERE PACOTE = :P AND CONVENIO = :CONV"),
                  {{QStringLiteral("P"), pacote}, {QStringLiteral("CONV"), cps1.field(QStringLiteral("CONVENIO")).value()}});
    const QVariantList todos = d::linhas(dados_, QStringLiteral("SELECT CODIGOAMB FROM PACOTE4 WHERE PACOTE = :P"), chave);
    // With 2 kits and 3 plan items this posts 6 requests. A refused item shows its message and the
    // loop goes on; a quantity of 0 posts none.
    for (int k = 0; k < kits; ++k)
        for (const QVariant& codigo : doPlano)
            if (!d::lancaPedido(cps6, codigo.toString().trimmed()))
                ui::Dialogs::error(d::mensagemNaoIncluido(codigo.toString().trimmed()));
    if (kits <= 0)
        return;
    cps6.disableControls();
    // Enables the controls again on every exit from here on, including the return inside the loop
    // below. It is declared after the disabling so that the two stay paired.
    struct Libera {
        db::DataSet& ds;
        ~Libera() { ds.enableControls(); }
    } libera{cps6};
    for (int k = 0; k < kits; ++k)
        for (const QVariant& codigo : todos)
            if (!d::lancaPedido(cps6, codigo.toString().trimmed())) {
                ui::Dialogs::error(d::mensagemNaoIncluido(codigo.toString().trimmed()));
                // Unlike the plan's items, the first refusal here ends everything: the remaining
                // items and kits are not tried, while the rows already posted stay.
                return;
            }
}

// Gives the current request a new study number if it has none, then fills in the requests of the
// list that still lack one.
void TCad_CPSMed::AssociarNovoDICOM1Click()
{
    db::DataSet& cps6 = *dados_.CPS6;
    if (!cps6.active() || cps6.isEmpty())
        return;
    // The setting is only tested for being filled in; its content is not used here. Without a
    // configuration file the action does nothing.
    const QString dicom = IniConfig ? IniConfig->readString(QStringLiteral("main"), QStringLiteral("dicom")).trimmed() : QString();
    if (dicom.isEmpty())
        return;
    const TDados::Conexoes& c = dados_.conexoes();
    if (cps6.field(QStringLiteral("DICOM")).isNull()) {
        // Firebird generators work outside transactions, so the number drawn is used up even if
        // the post below fails.
        const QVariant novo = db::scalar(*c.Fatura, QStringLiteral("SELECT GEN_ID(GEN_DICOM, 1) FROM RDB$DATABASE"), {}, c.TransFatura);
        // A row already being edited or inserted is left in that state, and its other pending
        // changes are posted along with the number.
        if (cps6.state() == db::State::Browse)
            cps6.edit();
        cps6.field(QStringLiteral("DICOM")).setValue(novo);
        cps6.post();
    }
    // Remembered because the loop moves through the whole list; the last line uses it to return to
    // the user's row.
    const QVariant atual = cps6.field(QStringLiteral("SEQUENCIA")).value();
    for (cps6.first(); !cps6.eof(); cps6.next()) {
        if (!cps6.field(QStringLiteral("DICOM")).isNull())
            continue;
        // Takes the attendance's highest number, not necessarily that of the current row: if the
        // current one has 41 and another has 57, the rows without a number get 57.
        const QVariant maior = db::scalar(*c.Fatura,
                                          QStringLiteral("SELECT FIRST 1 DICOM FROM CPS6 WHERE DICOM IS NOT NULL AND "
                                                         "CODIGOCPS6 = :A ORDER BY DICOM DESC"),
                                          {{QStringLiteral("A"), cps6.field(QStringLiteral("CODIGOCPS6")).value()}}, c.TransFatura);
        cps6.edit();
        cps6.field(QStringLiteral("DICOM")).setValue(maior);
        cps6.post();
    }
    cps6.locate(QStringLiteral("SEQUENCIA"), atual);
}

void TCad_CPSMed::SpeedButtonFonteResultadoClick()
{
    db::DataSet& cps1 = *dados_.CPS1;
    // Happens before the dialog is shown, so CPS1 stays in edit even when the user cancels the
    // choice of font.
    if (cps1.active() && !cps1.isEmpty() && cps1.state() == db::State::Browse)
        cps1.edit();
    ui::DBRichEdit* caixa = d_->DBRichEdit2;
    QTextCursor cursor = caixa->textCursor();
    // The dialog opens on the font of the selected text or, with nothing selected, on the one in
    // force at the cursor.
    const QFont inicial = cursor.hasSelection() ? cursor.charFormat().font() : caixa->currentFont();
    if (const std::optional<QFont> escolhida = ui::Dialogs::fontDialog(inicial)) {
        QTextCharFormat formato;
        formato.setFont(*escolhida);
        // With a selection the font is applied to that text; otherwise it only sets the format for
        // what is typed next. The cursor is a copy, but edits made through it reach the document.
        if (cursor.hasSelection())
            cursor.mergeCharFormat(formato);
        else
            caixa->setCurrentCharFormat(formato);
    }
    caixa->setFocus();
}
