// "Nutrição" > "Prescrição": the nutrition prescription of the current nutrition note,
// one per note, with the estimated height from the knee height, the target weight by
// nutritional state, and its print.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "inpatient/nursing/prints/xRelPrescNutri.h"
#include "inpatient/nursing/chart/xCadEnfermagem_p.h"
#include "inpatient/nursing/xRegrasControleEnf.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// The prescription's edits: column and caption, in the order of the form.
constexpr std::pair<const char*, const char*> kCamposNutricao[] = {
    {"DIAGNOSTICO", "Diagnóstico Nutricional"}, {"DIETA", "Dieta"}, {"OBSERVACAO", "Observação"},
    {"DIETAPRESCR", "Dieta Prescrita"}, {"REPOUSODIETA", "Repouso"}, {"SUPLEMENTOORAL", "Suplemento Oral"},
    {"DESJEJUM", "Desjejum"}, {"COLACAO", "Colação"}, {"ALMOCO", "Almoço"}, {"LANCHE", "Lanche"},
    {"JANTAR", "Jantar"}, {"CEIA", "Ceia"}, {"VIA", "Via de Administração"}, {"INFUSAO", "Tipo de Infusão"},
    {"VTOTAL", "Volume Total"}, {"ETAPA", "Etapa"}, {"VOLUMEETAPA", "Volume por etapa"}, {"NUMETAPAS", "Nº de etapas"},
    {"VAZAO", "Vazão"}, {"ML_AGUA", "Lavar sonda com (ml de água filtrada e fervida ao final de cada etapa.)"},
    {"RESIDUO1", "Se o volume aspirado estiver entre"}, {"RESIDUO2", "e (ml, 50% - 75%do volume)"},
    {"VAZAO2", "com redução da vazão (ml/h, 50% do programado)."}, {"ASPIRADO", "Se o volume aspirado > (ml)"},
    {"VET", "VET"}, {"KCAL", "Kcal"}, {"GCHO", "G/cho/dia"}, {"PTN", "g/Ptn/dia"}, {"FIBRAS", "G/Fibras"},
    {"LIP", "g/Lip/dia"}, {"OBS", "Observação"}, {"PESO", "Peso"}, {"PA", "PA"}, {"PH", "PH"},
    {"ALTURA_ATUAL", "Altura Atual"}, {"KH", "KH (cm)"}, {"ALTURA_EST", "Alt Est"}, {"IMC", "IMC"}, {"CB", "CB"},
    {"PCT", "PCT"}, {"Idade", "Idade"}, {"Sexo", "Sexo"},
};

// Reads null as 0, so the calculation can treat a field that was not filled in and one left at
// zero with the same "<= 0" test.
double numeroNutricao(db::DataSet& ds, const char* campo)
{
    db::Field& f = ds.field(QString::fromLatin1(campo));
    return f.isNull() ? 0.0 : f.asFloat();
}

}  // namespace WS_UNIDADE
}  // namespace

// Builds the prescription's dataset, its event handlers, the form and the buttons. The handlers
// keep the list, the database and the buttons in step: inserting fills the link to the note,
// saving or deleting commits and reopens, and a change of state updates the buttons. The list is
// not opened here.
void TCad_Enfermagem::CriaNutricao()
{
    namespace d = WS_UNIDADE;
    Pnutricao = new db::DataSet(dados_.CPS1->database(), dados_.CPS1->transaction(), this);
    Pnutricao->setObjectName(QStringLiteral("Pnutricao"));
    Pnutricao->sql().setLines({"SELECT * FROM NUTRICAO", "WHERE EVOLUCAO = :EVOLUCAO", "ORDER BY DATA, SEQUENCIA"});
    Pnutricao->setUpdateTable(QStringLiteral("NUTRICAO"), QStringLiteral("SEQUENCIA"));
    Pnutricao->setGeneratorField(QStringLiteral("SEQUENCIA"), QStringLiteral("GEN_NUTRICAO"));
    db::DataSet& pn = *Pnutricao;
    pn.addField(QStringLiteral("CODIGOCPS"), db::FieldType::Integer).required = true;
    pn.addField(QStringLiteral("DATA"), db::FieldType::DateTime).required = true;
    // The formats affect the display alone: a PESO of 62.5 is shown with three decimals, and a PA
    // of 62.5 with two.
    for (const char* c : {"PESO", "ALTURA_EST", "KH"})
        pn.addField(QString::fromLatin1(c), db::FieldType::Float).displayFormat = QStringLiteral("0.000");
    for (const char* c : {"PA", "PH", "ALTURA_ATUAL", "IMC", "CB", "PCT"})
        pn.addField(QString::fromLatin1(c), db::FieldType::Float).displayFormat = QStringLiteral("0.00");
    // Age and sex are not columns of NUTRICAO. They are worked out for the record by the handler
    // below, and CalculaFormulaNutricao reads them like ordinary fields.
    pn.addField(QStringLiteral("Idade"), db::FieldType::Integer, 0, db::FieldKind::Calculated);
    pn.addField(QStringLiteral("Sexo"), db::FieldType::String, 1, db::FieldKind::Calculated);
    // Looks up the patient through the record's CODIGOCPS, with a query of its own in the same
    // transaction. It runs whenever the fields are calculated, so work added here is repeated each
    // time.
    pn.onCalcFields = [](db::DataSet& r) {
        db::Statement q(*r.database(), r.transaction());
        q.setSql(QStringLiteral("SELECT FIRST 1 NASC, SEXO FROM PACIENTE INNER JOIN CPS1 ON (CPS1.CODIGOPAC = "
                                "PACIENTE.CODIGOPAC) WHERE CPS1.CODIGOCPS = :CODIGOCPS"));
        q.param("CODIGOCPS").setValue(r.field(QStringLiteral("CODIGOCPS")).value());
        q.execute();
        // These values stand when no patient is found. An invalid birth date also gives an age of
        // 0.
        int idade = 0;
        QString sexo;
        if (q.next()) {
            const QDate nasc = q.value(0).toDateTime().date();
            idade = nasc.isValid() ? IdadeAnos(QDate::currentDate(), nasc) : 0;
            sexo = q.value(1).toString().trimmed();
            q.close();
        }
        r.field(QStringLiteral("Idade")).setValue(idade);
        r.field(QStringLiteral("Sexo")).setValue(sexo);
    };
    pn.afterInsert = [this](db::DataSet& r) {
        // The prescription belongs to the note the list is for: one per note.
        const QVariant evolucao = r.param(QStringLiteral("EVOLUCAO")).value();
        // AbreNutricao passes 0 when there is no note. In that case the link, the attendance and
        // the date are left unset instead of pointing to a note that does not exist.
        if (!evolucao.isNull() && evolucao.toInt() > 0) {
            r.field(QStringLiteral("EVOLUCAO")).setValue(evolucao);
            r.field(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS());
            r.field(QStringLiteral("DATA")).setValue(QDateTime::currentDateTime());
        }
        // The measures start at 0, which CalculaFormulaNutricao takes as "not filled in" for KH
        // and ALTURA_EST.
        for (const char* c : {"PESO", "PA", "PH", "PCT", "CB", "KH", "IMC", "ALTURA_EST", "ALTURA_ATUAL"})
            r.field(QString::fromLatin1(c)).setValue(0);
        r.field(QStringLiteral("USER1")).setValue(dados_.UsuarioLogado());
    };
    // USER1 keeps who created the prescription and USER2 who last started to change it.
    pn.afterEdit = [this](db::DataSet& r) { r.field(QStringLiteral("USER2")).setValue(dados_.UsuarioLogado()); };
    auto depois = [this](db::DataSet& r) {
        // The key must come from here, before AbreNutricao closes the dataset and the current row
        // is lost. A null key skips the search.
        const QVariant chave = ConfirmaNoRegistro(r, QStringLiteral("SEQUENCIA"));
        AbreNutricao();
        if (!chave.isNull())
            r.locate(QStringLiteral("SEQUENCIA"), chave);
    };
    pn.afterPost = depois;
    pn.afterDelete = depois;
    xNutricao = new db::DataSource(Pnutricao, this);
    // Typing in a field does not start an edit; the user has to press "Alterar" or "Incluir"
    // first.
    xNutricao->autoEdit = false;
    xNutricao->onStateChange = [this](db::DataSource&) { AtualizaBotoesNutricao(); };

    QWidget* aba = d_->TabSheet11;
    auto* layout = static_cast<QVBoxLayout*>(aba->layout());
    auto* botoes = new QHBoxLayout;
    auto botao = [&](const char* nome, const QString& legenda) {
        auto* b = new QPushButton(legenda, aba);
        b->setObjectName(QString::fromLatin1(nome));
        botoes->addWidget(b);
        return b;
    };
    d_->IncluirNutri = botao("IncluirNutri", QStringLiteral("Incluir"));
    d_->AlterarNutri = botao("AlterarNutri", QStringLiteral("Alterar"));
    d_->ExcluirNutri = botao("ExcluirNutri", QStringLiteral("Excluir Registro"));
    d_->GravarNutri = botao("GravarNutri", QStringLiteral("Gravar"));
    d_->CancelarNutri = botao("CancelarNutri", QStringLiteral("Cancelar"));
    d_->spCalcFormulaPaciente = botao("spCalcFormulaPaciente", QStringLiteral("Fórmula"));
    d_->RegistroAnterior = botao("RegistroAnterior", QStringLiteral("Registro Anterior"));
    d_->ProximoRegistro = botao("ProximoRegistro", QStringLiteral("Proximo Registro"));
    d_->ImprimirNutri = botao("ImprimirNutri", QStringLiteral("Imprimir"));
    d_->ImprimirNutri->setToolTip(QStringLiteral("Imprimir Passagem de Plantão"));
    botoes->addStretch(1);
    layout->addLayout(botoes);

    // Bound to the notes' own source, not to xNutricao: it shows the text of the note the
    // prescription belongs to, for reading alongside the form.
    d_->w_EvolucaoNutri = new ui::DBRichEdit(DataSource, QStringLiteral("CONTEUDO"), aba);
    d_->w_EvolucaoNutri->setObjectName(QStringLiteral("w_EvolucaoNutri"));
    d_->w_EvolucaoNutri->setDataReadOnly(true);
    d_->w_EvolucaoNutri->setMaximumHeight(110);
    layout->addWidget(d_->w_EvolucaoNutri);

    auto* rolagem = new QScrollArea(aba);
    rolagem->setWidgetResizable(true);
    auto* form = new QWidget(rolagem);
    auto* g = new QGridLayout(form);
    auto* estado = new ui::DBRadioGroup(QStringLiteral(" Estado Nutricional "), form);
    estado->setObjectName(QStringLiteral("w_EstadoNutricional"));
    // The user sees the captions, and the field stores the letters E, D or O.
    // CalculaFormulaNutricao passes that letter on to FatorPesoAlvo.
    estado->setItems({QStringLiteral("Risco Nutricional"), QStringLiteral("Desnutrido"), QStringLiteral("Obeso")},
                     {QStringLiteral("E"), QStringLiteral("D"), QStringLiteral("O")});
    estado->bind(xNutricao, QStringLiteral("ESTADO_NUTRICIONAL"));
    g->addWidget(estado, 0, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Avaliar resíduo gástrico antes de infundir etapa de dieta:"), form), 1, 0, 1, 4);
    int i = 0;
    for (const auto& [campo, legenda] : d::kCamposNutricao) {
        // Two fields per row, each with a label and an edit, below the two rows already used.
        // Field 0 goes to row 2, columns 0 and 1; field 1 to row 2, columns 2 and 3; field 5 to
        // row 4, columns 2 and 3.
        const int linha = 2 + i / 2, coluna = (i % 2) * 2;
        g->addWidget(new QLabel(QString::fromUtf8(legenda), form), linha, coluna);
        auto* e = new ui::DBEdit(xNutricao, QString::fromLatin1(campo), form);
        e->setObjectName(QStringLiteral("w_") + QString::fromLatin1(campo));
        // Calculated fields have no column to be saved in, so their edits are closed to typing.
        if (QLatin1String(campo) == QLatin1String("Idade") || QLatin1String(campo) == QLatin1String("Sexo"))
            e->setDataReadOnly(true);
        // Kept because leaving this edit triggers the calculation; the connection below needs the
        // pointer, so "KH" must stay in kCamposNutricao.
        if (QLatin1String(campo) == QLatin1String("KH"))
            d_->w_KH = e;
        g->addWidget(e, linha, coluna + 1);
        ++i;
    }
    rolagem->setWidget(form);
    layout->addWidget(rolagem, 1);

    ui::connect(d_->IncluirNutri, &QPushButton::clicked, this, [this] { IncluirNutriClick(); });
    // The button can be pressed while the list is closed or has no row, and then there is nothing
    // to edit.
    ui::connect(d_->AlterarNutri, &QPushButton::clicked, this, [this] {
        if (Pnutricao->active() && !Pnutricao->isEmpty())
            Pnutricao->edit();
    });
    ui::connect(d_->ExcluirNutri, &QPushButton::clicked, this, [this] { ExcluirNutriClick(); });
    ui::connect(d_->GravarNutri, &QPushButton::clicked, this, [this] { GravarNutriClick(); });
    ui::connect(d_->CancelarNutri, &QPushButton::clicked, this, [this] {
        if (Pnutricao->state() == db::State::Insert || Pnutricao->state() == db::State::Edit)
            Pnutricao->cancel();
    });
    ui::connect(d_->spCalcFormulaPaciente, &QPushButton::clicked, this, [this] { CalculaFormulaNutricao(); });
    // editingFinished comes on Enter or when the edit loses focus, so the results are refreshed
    // without pressing "Fórmula". It can also come while browsing, which the calculation has to
    // allow for.
    ui::connect(d_->w_KH, &QLineEdit::editingFinished, this, [this] { CalculaFormulaNutricao(); });
    ui::connect(d_->RegistroAnterior, &QPushButton::clicked, this, [this] {
        if (Pnutricao->active())
            Pnutricao->prior();
    });
    ui::connect(d_->ProximoRegistro, &QPushButton::clicked, this, [this] {
        if (Pnutricao->active())
            Pnutricao->next();
    });
    ui::connect(d_->ImprimirNutri, &QPushButton::clicked, this, [this] { ImprimirNutriClick(); });
    // No state change has happened yet, so the buttons are set once by hand.
    AtualizaBotoesNutricao();
}

// Reloads the prescription of the current note. Closing first makes the new parameter take effect.
void TCad_Enfermagem::AbreNutricao()
{
    Pnutricao->close();
    const QVariant evolucao =
        Evolucao->active() && !Evolucao->isEmpty() ? Evolucao->field(QStringLiteral("EVOLUCAO")).value() : QVariant();
    // Without a note the parameter is 0 rather than null. The dataset still opens, and afterInsert
    // recognises the 0 as "no note".
    Pnutricao->param(QStringLiteral("EVOLUCAO")).setValue(evolucao.isNull() ? QVariant(0) : evolucao);
    Pnutricao->open();
    AtualizaBotoesNutricao();
}

// Sets the buttons from the state of the prescription. A closed dataset counts as not being
// edited, so "Incluir" stays available and opens the list itself when needed.
void TCad_Enfermagem::AtualizaBotoesNutricao()
{
    const db::State s = Pnutricao->state();
    const bool editando = s == db::State::Insert || s == db::State::Edit;
    for (QPushButton* b : {d_->IncluirNutri, d_->AlterarNutri, d_->ExcluirNutri})
        b->setEnabled(!editando);
    for (QPushButton* b : {d_->GravarNutri, d_->CancelarNutri, d_->spCalcFormulaPaciente})
        b->setEnabled(editando);
    // The two navigation buttons follow the state of the note, not of the prescription: they are
    // off while a note is being written.
    const bool evolucaoNavegando = Evolucao->state() == db::State::Browse;
    d_->RegistroAnterior->setEnabled(evolucaoNavegando);
    d_->ProximoRegistro->setEnabled(evolucaoNavegando);
}

// Starts a prescription if the note has text and has no prescription yet. The fields of the new
// record are filled by afterInsert.
void TCad_Enfermagem::IncluirNutriClick()
{
    const bool temTexto = Evolucao->active() && !Evolucao->isEmpty() &&
                          !Evolucao->field(QStringLiteral("CONTEUDO")).asString().trimmed().isEmpty();
    if (!temTexto) {
        // Yes takes the user to the note's page, and either answer ends the method: "Incluir" has
        // to be pressed again once the text exists.
        if (ui::Dialogs::ask(QStringLiteral("Necessário ter feita a evolução. Deseja iniciar a evolução?")))
            d_->PageControl3->setCurrentWidget(d_->TabSheet10);
        return;
    }
    // The list must be open before the next test, which looks for an existing row to keep to one
    // prescription per note.
    if (!Pnutricao->active())
        AbreNutricao();
    if (!Pnutricao->isEmpty()) {
        ui::Dialogs::information(QStringLiteral("Já existe prescrição para esta evolução"));
        return;
    }
    Pnutricao->append();
}

// Deletes after a question. The commit and the reopening are done by afterDelete.
void TCad_Enfermagem::ExcluirNutriClick()
{
    if (Pnutricao->active() && !Pnutricao->isEmpty() && ui::Dialogs::ask(QStringLiteral("Excluir Registro?")))
        Pnutricao->remove();
}

void TCad_Enfermagem::GravarNutriClick()
{
    if (Pnutricao->state() != db::State::Insert && Pnutricao->state() != db::State::Edit)
        return;
    // The post runs afterPost, which commits, so the reopening that follows reads the saved row.
    Pnutricao->post();
    AbreNutricao();
    // The query orders by DATA and SEQUENCIA, so the last row is the latest prescription.
    Pnutricao->last();
}

// Fills in the estimated height, then the target weight, then IMC, each step using the result
// before it. It runs from the "Fórmula" button and on leaving the KH edit, and it overwrites
// values typed in those fields.
void TCad_Enfermagem::CalculaFormulaNutricao()
{
    using WS_UNIDADE::numeroNutricao;
    db::DataSet& pn = *Pnutricao;
    if (!pn.active() || pn.isEmpty())
        return;
    const QString estado = pn.field(QStringLiteral("ESTADO_NUTRICIONAL")).asString().trimmed();
    // The nutritional state is needed for the weight factor, so its absence is reported. This is
    // tested before the state of the dataset, so the message can also appear while browsing.
    if (estado.isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Favor informar o Estado Nutricional do Paciente."));
        return;
    }
    // Ends quietly: a record not in edit can't receive values, and a KH that is null or 0 gives
    // nothing to estimate from.
    if (pn.state() == db::State::Browse || numeroNutricao(pn, "KH") <= 0)
        return;
    const int idade = pn.field(QStringLiteral("Idade")).asInteger();
    // When no estimate is returned, ALTURA_EST keeps its present value. The height is read again
    // below, so one typed by hand still serves for the weight.
    if (const std::optional<double> altura =
            AlturaEstimadaJoelho(pn.field(QStringLiteral("Sexo")).asString(), idade, numeroNutricao(pn, "KH")))
        pn.field(QStringLiteral("ALTURA_EST")).setValue(*altura);
    const double alturaEst = numeroNutricao(pn, "ALTURA_EST");
    // With no height from either source, PESO and IMC stay as they are.
    if (alturaEst <= 0)
        return;
    pn.field(QStringLiteral("PESO")).setValue(PesoAlvo(FatorPesoAlvo(estado, idade), alturaEst));
    // IMC uses the value in PA, not the target weight just written to PESO. Without a result the
    // field is left unchanged.
    if (const std::optional<double> imc = IMCPeloPeso(numeroNutricao(pn, "PA"), alturaEst))
        pn.field(QStringLiteral("IMC")).setValue(*imc);
}

void TCad_Enfermagem::ImprimirNutriClick()
{
    if (!Pnutricao->active() || Pnutricao->isEmpty())
        return;
    // The report is created on the first print and reused afterwards; the index and date below are
    // set again each time.
    if (!d_->RelPrescNutri) {
        d_->RelPrescNutri = new TRelPrescNutri();
        // The report has no parent here, so it is deleted when the chart goes. The pointer is
        // captured by value because destroyed is emitted from the QObject destructor, when the
        // chart's own members no longer exist.
        connect(this, &QObject::destroyed, [r = d_->RelPrescNutri] { delete r; });
    }
    d_->RelPrescNutri->indice = Pnutricao->field(QStringLiteral("SEQUENCIA")).asInteger();
    d_->RelPrescNutri->w_dataref = QDate::currentDate();
    d_->RelPrescNutri->preview();
}

// Runs on a change of tab and loads the data of the page now in view, so that hidden pages cost no
// queries.
void TCad_Enfermagem::AbasControleMudaram()
{
    // Tabs also change while the chart is being built, when the datasets and pages used below may
    // not exist yet.
    if (d_->criando_)
        return;
    QWidget* topo = d_->PageControl1->currentWidget();
    QWidget* interna = d_->TabEnfermagem2->currentWidget();
    // The test of topo itself matters: without it, no current page and a page that was not created
    // would compare equal as two nulls.
    if (topo && topo == d_->Controle) {
        // Closed and opened again so that the page shows fresh rows. Without an open list of notes
        // it stays closed.
        DrogasBalanco->close();
        if (Evolucao->active())
            DrogasBalanco->open();
    }
    // Both levels are checked, because the inner tab keeps its current page even while another
    // outer tab is showing.
    if (topo == d_->TabEnfermagem && interna && interna == d_->CtrlDispositivo)
        AbreDispositivos();
    if (topo == d_->TabEnfermagem && interna && interna == d_->TabSheet3)
        AbrePlantao();
    // The prescription is open just while its page is in view. Coming back to the page reloads it
    // for the note that is current by then.
    if (topo && topo == d_->TabNutricao && d_->PageControl3->currentWidget() == d_->TabSheet11)
        AbreNutricao();
    else
        Pnutricao->close();
}
