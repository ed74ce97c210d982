// The care, therapy and diet groups of the prescription: controls, monitoring and
// physiotherapy; ventilation, oxygen therapy and nebulization; solutions, other items and
// diet. Each is a grid over its own item table with a fixed pick list for the order and its
// interval; the rules set the defaults when the order is chosen, refuse a second active
// control, give a ventilated patient his compressed air, and keep a pending row from being
// left half entered.
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <iterator>

#include "core/xParametros.h"
#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "inpatient/prescription/sheet/xCad_NotaMed_p.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridColumn.h"
#include "printing/xParametrosLidos.h"

namespace {
namespace WS_UNIDADE {

// Each care group ties an item dataset to its grid and to the field that says what was ordered,
// and the list of groups drives both setup and run time. CriaCuidados fills the pick lists,
// declares the fields, attaches the rules and finally installs the focus filters. From then on,
// entering a grid leads to EntraGradeCuidado, and leaving it leads to SaiDaGradeCuidado, which
// finds the group through GrupoDe and posts or cancels the pending row. The field rules fill
// intervals and types as orders are picked, and a saved ventilation may add a row to the oxygen
// group.
QStringList lista(std::initializer_list<const char*> textos)
{
    QStringList l;
    for (const char* t : textos)
        l << QString::fromUtf8(t);
    return l;
}

// The fixed choices of the grids' columns.
struct ListaColuna {
    // A pointer to member, so the table can name a grid without having a form; CriaCuidados
    // resolves it against its own d_.
    ui::DBGrid* TCad_NotaMed::Private::*grade;
    // Has to equal the column's fieldName exactly, letter case included, or the list is not
    // assigned.
    const char* campo;
    QStringList escolhas;
};

// RegrasCuidados compares some of these texts letter by letter, such as "Balanço Hidrico",
// "Motora" and "Espontânea". Changing the spelling or an accent here without changing it there
// would silently switch off the matching default.
QList<ListaColuna> listasFixas()
{
    return {
        {&TCad_NotaMed::Private::DBGrid1, "CONTROLE",
         lista({"Balanço Hidrico", "Controle de Diurese", "Controle de Dejeções", "Glicemia Capilar", "Hemog. Arterial",
                "Hemog. Venosa Mista", "Lactato Arterial", "P.V.C."})},
        {&TCad_NotaMed::Private::DBGrid1, "INTERVALO",
         lista({"Diário", "1/1 h", "2/2 h", "3/3 h", "4/4 h", "6/6 h", "8/8 h", "12/12 h", "A.C.M.", "1x/ ao dia",
                "2x/ ao dia", "4x/ ao dia", "6x/ ao dia", "8x/ ao dia", "12x/ ao dia"})},
        {&TCad_NotaMed::Private::DBGrid5, "MONITORIZACAO",
         lista({"Pressão arterial invasiva", "Pressão arterial não invasiva", "Saturação de O2", "Capnografia",
                "Monitorização Cardiaca", "Monitorização Invasiva", "Pressão intracraniana", "Temperatura",
                "Debito Cardíaco", "Oximetro de pulso"})},
        {&TCad_NotaMed::Private::DBGrid5, "INTERVALO",
         lista({"Diário", "Continua", "1/1 h", "2/2 h", "3/3 h", "4/4 h", "6/6 h", "8/8 h", "12/12 h", "A.C.M."})},
        {&TCad_NotaMed::Private::DBGrid6, "FISIOTERAPIA", lista({"Motora", "Respiratória"})},
        {&TCad_NotaMed::Private::DBGrid6, "INTERVALO",
         lista({"Diário", "1/1 h", "2/2 h", "3/3 h", "4/4 h", "6/6 h", "8/8 h", "12/12 h", "A.C.M."})},
        {&TCad_NotaMed::Private::DBGrid7, "TIPO", lista({"Invasiva", "Não Invasiva", "Espontânea"})},
        {&TCad_NotaMed::Private::DBGrid7, "ASSISTIDA", lista({"Assistida"})},
        {&TCad_NotaMed::Private::DBGrid7, "MARCA", lista({"DIXTAL", "CIRRUS", "INTER - 5"})},
        {&TCad_NotaMed::Private::DBGrid8, "QUANTIDADE",
         lista({"Sem uso", "1 L/Min.", "2 L/Min.", "3 L/Min.", "4 L/Min.", "5 L/Min.", "8 L/Min.", "10 L/Min.",
                "15 L/Min.", "Ar Comprimido", "ACM", "Se Dispnéia", "Se SATO2 < 94%", "Se Necessário"})},
        {&TCad_NotaMed::Private::DBGrid8, "TIPO",
         lista({" ", "Cateter Nasal", "Óculos", "Mascara de Venturi", "Mascara c/ Reservatório", "Em traqueostomia"})},
        {&TCad_NotaMed::Private::DBGrid9, "TIPO",
         lista({"Nebulização simples c/ sol. fisiologica 0,9% 10 mL",
                "Nebulização composto c/ sol. fisiologica 0,9% 10 mL",
                "Nebulização - 5 mL + Berotec + Atrovent - 20 Gotas",
                "Nebulização SF 0,9% 5 mL +FENOTEROL 5GT + IPATRÓPIO 20Gt",
                "Nebulização SF 0,9% 10 mL +FENOTEROL 5GT + IPATRÓPIO 20Gt"})},
        {&TCad_NotaMed::Private::DBGrid9, "GAS", lista({"Oxigênio", "Ar Comprimido"})},
        {&TCad_NotaMed::Private::DBGrid9, "INTERVALO",
         lista({"Se necessário", "A Critério Médico", "1/1 h", "2/2 h ", "3/3 h", "4/4 h", "6/6 h", "8/8 h", "12/12 h",
                "24 horas"})},
        {&TCad_NotaMed::Private::DBGrid10, "SOLUCAO",
         lista({"Fisiológico 0,9%", "Fisiológico 0,45%", "Glicosada 5%", "Glicosada 10%", "Glicosada 25%",
                "Glicosada 50%", "Glicofisiológico", "Ringer lactato", "   NaCl", "   KCl", "   MgSO4", "   KH2PO4",
                "Cateter Hidrolizado", "Venofundim"})},
        {&TCad_NotaMed::Private::DBGrid10, "APRESENTACAO",
         lista({"10 mL", "20 mL", "100 mL", "250 mL", "500 mL", "1000 mL", "1500 mL", "2000 mL", "2500 mL", "3000 mL",
                "3500 mL", "4000 mL", "a 10%", "a 20%"})},
        {&TCad_NotaMed::Private::DBGrid10, "EQUIPO", lista({"Bomba de infusão", "Equipo", "Equipo Fotosensivel"})},
        {&TCad_NotaMed::Private::DBGrid10, "LIVRO",
         lista({"1/1 h", "2/2 h", "3/3 h", "4/4 h", "6/6 h", "8/8 h", "12/12 h", "Diário", "No momento"})},
        {&TCad_NotaMed::Private::DBGrid4, "DIETA",
         lista({"Branda", "Livre", "Hipossódica", "Hiperprotéica", "Hipercalórica", "Hipolipídica",
                "C/ restrição hídrica", "p/ Diabetes", "Líquida", "Líquida Restrita", "Dieta Enteral",
                "Dieta Parenteral", "Dieta Zero", "Zero ate 2ª ordem", "Semi-liquida", "Pastosa",
                "Pastosa para diabéticos", "Pastosa hipossodica", "Pastosa para nefropata", "Branda para diabético",
                "Branda hipossodica", "Branda para nefropata", "Via sonda enteral, conforme equipe de nutrologia",
                "Via parenteral, conforme equipe de nutrologia", "Naso-Gástrica", "Laxante", "Leite Nan",
                "Leite Materno"})},
    };
}

// Gives null when the grid has no column for the field, so callers have to test the result or be
// sure the column exists.
ui::GridColumn* coluna(ui::DBGrid* grade, const QString& campo)
{
    for (const auto& c : grade->columns())
        if (c->fieldName == campo)
            return c.get();
    return nullptr;
}

// A field the rules hang on, declared before the dataset's first open.
db::Field& campo(db::DataSet& ds, const char* nome, int tamanho)
{
    const QString n = QString::fromLatin1(nome);
    // A field already declared is returned as it is and tamanho is ignored. Later calls for the
    // same name therefore reach the same field and can add handlers to it.
    if (db::Field* f = ds.findField(n))
        return *f;
    return ds.addField(n, db::FieldType::String, tamanho);
}

bool emEdicao(const db::DataSet& ds)
{
    return ds.state() == db::State::Insert || ds.state() == db::State::Edit;
}

// The flow texts after which oxygen is given by nasal catheter.
const QStringList& fluxosCateter()
{
    // Built on first use and shared by later calls. The comparison is on the whole text, so a flow
    // spelled differently does not count.
    static const QStringList fluxos =
        lista({"Oxigênio 1 lt/min", "Oxigênio 2 L/min", "Oxigênio 3 L/min", "Oxigênio 4 L/min", "Oxigênio 5 L/min",
               "Oxigênio 8 L/min", "Oxigênio 10 L/min", "Oxigênio 15 L/min", "Ar Comprimido", "Oxigênio 2 lts/min",
               "Oxigênio 3 lts/min", "Oxigênio 4 lts/min", "Oxigênio 5 lts/min", "Oxigênio 8 lts/min",
               "Oxigênio 10 lts/min", "Oxigênio 15 lts/min"});
    return fluxos;
}

// Watches one item grid: entering it saves a header still being inserted and shows the
// group's panel; leaving it for a control outside the grid and its panel settles the
// pending row and hides the panel.
class FiltroGradeCuidado : public QObject {
public:
    // The grid becomes the filter's parent, so the filter is destroyed with it, for example when
    // AplicaConfiguracao deletes the tab that holds the grid.
    FiltroGradeCuidado(TCad_NotaMed& form, TCad_NotaMed::GrupoCuidado grupo)
        : QObject(grupo.grade), form_(form), grupo_(grupo)
    {
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        if (evento->type() == QEvent::FocusIn && alvo == grupo_.grade) {
            if (grupo_.opcoes)
                grupo_.opcoes->show();
            // Exceptions must not escape a Qt event handler, so the form's methods, which may post
            // to the database, are called through guarded.
            ui::guarded([this] { form_.EntraGradeCuidado(); });
        } else if (evento->type() == QEvent::FocusOut && alvo == grupo_.grade) {
            // During FocusOut this already names the widget receiving the focus. It is null when
            // the focus leaves the application, for instance to another program's window.
            QWidget* destino = QApplication::focusWidget();
            const bool fora = !destino || (!grupo_.grade->isAncestorOf(destino) &&
                                           !(grupo_.opcoes && grupo_.opcoes->isAncestorOf(destino)));
            // With no destination the row stays pending and the panel open, so switching windows
            // does not post a half-typed order. Moving into a cell editor inside the grid, or into
            // the panel, does not count as leaving either.
            if (fora && destino) {
                if (grupo_.opcoes)
                    grupo_.opcoes->hide();
                ui::guarded([this] { form_.SaiDaGradeCuidado(*grupo_.dados); });
            }
        } else if (evento->type() == QEvent::MouseButtonPress && alvo != grupo_.grade) {
            // A click on the group's box.
            ui::guarded([this] { form_.EntraGradeCuidado(); });
        }
        // The event is only observed: returning false lets the grid or box handle it as usual.
        return false;
    }

private:
    TCad_NotaMed& form_;
    // A copy taken at construction: changes made to the group in d_->gruposCuidado after that are
    // not seen here.
    TCad_NotaMed::GrupoCuidado grupo_;
};

}  // namespace WS_UNIDADE
}  // namespace

// The pointer leads into d_->gruposCuidado and stays good only while that list is not rebuilt.
// Null means the dataset belongs to no care group.
const TCad_NotaMed::GrupoCuidado* TCad_NotaMed::GrupoDe(const db::DataSet* ds) const
{
    for (const GrupoCuidado& g : d_->gruposCuidado)
        if (g.dados == ds)
            return &g;
    return nullptr;
}

// Sets up everything once the item datasets and grids exist. The order matters: the groups are
// filled first because GrupoDe searches them, the fields are declared before their rules, and the
// filters come last.
void TCad_NotaMed::CriaCuidados()
{
    namespace d = WS_UNIDADE;
    for (const d::ListaColuna& l : d::listasFixas())
        if (ui::GridColumn* c = d::coluna((*d_).*l.grade, QString::fromLatin1(l.campo)))
            c->pickList = l.escolhas;

    // The order of these entries has to match itens below, since the two lists are paired by
    // index.
    d_->gruposCuidado = {
        {NotaMed4, d_->DBGrid1, QStringLiteral("CONTROLE")},     {NotaMed5, d_->DBGrid5, QStringLiteral("MONITORIZACAO")},
        {NotaMed6, d_->DBGrid6, QStringLiteral("FISIOTERAPIA")}, {NotaMed8, d_->DBGrid7, QStringLiteral("TIPO")},
        {NotaMed9, d_->DBGrid8, QStringLiteral("QUANTIDADE")},   {NotaMed10, d_->DBGrid9, QStringLiteral("TIPO")},
        {NotaMed12, d_->DBGrid10, QStringLiteral("SOLUCAO")},    {NotaMed13, d_->DBGrid12, QStringLiteral("DESCRICAO")},
        {NotaMedDieta, d_->DBGrid4, QStringLiteral("DIETA")},
    };
    const struct {
        db::DataSet* ds;
        int tamanho;
    } itens[] = {{NotaMed4, 20}, {NotaMed5, 30}, {NotaMed6, 200}, {NotaMed8, 15}, {NotaMed9, 60},
                 {NotaMed10, 99}, {NotaMed12, 25}, {NotaMed13, 99}, {NotaMedDieta, 70}};
    // Takes the field name from one list and its size from the other. For i = 3, itens gives
    // NotaMed8 with 15 and the group gives "TIPO", so NotaMed8.TIPO is declared with 15 characters
    // and made required.
    for (int i = 0; i < int(std::size(itens)); ++i)
        d::campo(*itens[i].ds, d_->gruposCuidado[i].campoItem.toLatin1().constData(), itens[i].tamanho).required = true;
    // Oxygen therapy needs two fields: QUANTIDADE, required by the loop above, and the device in
    // TIPO.
    d::campo(*NotaMed9, "TIPO", 25).required = true;

    // The suspension column of the care grids is written by the button and the menu only;
    // typed into, it keeps the one letter the column holds.
    for (db::DataSet* ds : {NotaMed4, NotaMed5, NotaMed6, NotaMed8, NotaMed9, NotaMed10, NotaMedDieta}) {
        d::campo(*ds, "SUSPENSO", 1).onSetText = [](db::Field& f, const QString& t) { f.setValue(t.left(1)); };
        // GrupoDe is used without a null test because each dataset in this loop has an entry in
        // the groups above.
        if (ui::GridColumn* c = d::coluna(GrupoDe(ds)->grade, QStringLiteral("SUSPENSO")))
            c->readOnly = true;
    }
    // Solutions accept typing in this column, so the text is normalised: " sim" becomes "S".
    // Without the trim its first character would be a space.
    d::campo(*NotaMed12, "SUSPENSO", 1).onSetText = [](db::Field& f, const QString& t) {
        f.setValue(t.trimmed().left(1).toUpper());
    };
    // Other items follow the same change guard as every other group.
    NotaMed13->beforeEdit = [this](db::DataSet&) { VerificaAlteracao(); };
    NotaMed13->beforeDelete = [this](db::DataSet&) { VerificaAlteracao(); };

    // Red text for suspended rows in the care grids; solutions and other items in the
    // shared row colours; the diet as the grid draws it.
    for (ui::DBGrid* g : {d_->DBGrid1, d_->DBGrid5, d_->DBGrid6, d_->DBGrid7, d_->DBGrid8, d_->DBGrid9}) {
        // The dataset is captured when the rule is set up, so the grid must already be attached to
        // it.
        db::DataSet* ds = g->dataSet();
        PintaLinhaGrid(*g, [ds] { return ds->field(QStringLiteral("SUSPENSO")).asString() == QLatin1String("S"); });
    }
    PintaLinhaGrid(*d_->DBGrid10);
    PintaLinhaGrid(*d_->DBGrid12);

    RegrasCuidados();
    RegrasSolucoes();
    CriaPaineisCuidados();
    CriaSuspensaoCuidados();
    // Each filter copies its group, opcoes included, so whatever fills that panel pointer has to
    // run before this loop.
    for (const GrupoCuidado& g : std::as_const(d_->gruposCuidado)) {
        // Other items get no filter: entering that grid does not save the header from here, and
        // leaving it does not settle its row.
        if (g.dados == NotaMed13)
            continue;
        auto* filtro = new d::FiltroGradeCuidado(*this, g);
        g.grade->installEventFilter(filtro);
        // For these groups the surrounding box is watched as well, so a click beside the grid also
        // saves a header still being inserted.
        if (g.dados == NotaMed8 || g.dados == NotaMed9 || g.dados == NotaMed10 || g.dados == NotaMedDieta)
            g.grade->parentWidget()->installEventFilter(filtro);
    }
}

void TCad_NotaMed::RegrasCuidados()
{
    namespace d = WS_UNIDADE;
    // Controls: one active row per control in a prescription.
    db::Field& controle = d::campo(*NotaMed4, "CONTROLE", 20);
    controle.onValidate = [this](db::Field& f) {
        db::DataSet& n4 = *NotaMed4;
        // Only new rows are checked; changing the control of a row already stored does not run the
        // query.
        if (n4.state() != db::State::Insert || f.asString().trimmed().isEmpty())
            return;
        // Suspended rows are left out of the search, so a control that was suspended can be
        // ordered again in the same prescription.
        const QVariant existe =
            db::scalar(*n4.database(),
                       QStringLiteral("SELECT FIRST 1 SEQUENCIA FROM NOTAMED4 WHERE PRESCRICAO = :P AND CONTROLE = :C "
                                      "AND (SUSPENSO IS NULL OR SUSPENSO <> 'S')"),
                       {{QStringLiteral("P"), n4.field(QStringLiteral("PRESCRICAO")).value()},
                        {QStringLiteral("C"), f.value()}},
                       n4.transaction());
        if (existe.isNull())
            return;
        ui::Dialogs::error(QStringLiteral("Existe este item de controle na prescrição\rlançamento duplicado"));
        // The new row is dropped before the exception is thrown, so the duplicate does not stay
        // pending in the grid.
        n4.cancel();
        throw db::Abort();
    };
    // Each choice overwrites the interval: "Balanço Hidrico" sets "Diário" and any other control
    // sets "A.C.M.". Emptying the control leaves the interval as it was.
    controle.onChange = [this](db::Field& f) {
        if (f.asString().trimmed().isEmpty())
            return;
        NotaMed4->field(QStringLiteral("INTERVALO"))
            .setValue(f.asString() == QString::fromUtf8("Balanço Hidrico") ? QString::fromUtf8("Diário")
                                                                            : QStringLiteral("A.C.M."));
    };

    d::campo(*NotaMed5, "MONITORIZACAO", 30).onChange = [this](db::Field& f) {
        const QString v = f.asString();
        QString intervalo;
        if (v == QString::fromUtf8("Pressão arterial invasiva") || v == QStringLiteral("Monitorização Cardiaca") ||
            v == QStringLiteral("Oximetro de pulso"))
            intervalo = QStringLiteral("Continua");
        else if (v == QString::fromUtf8("Pressão arterial não invasiva"))
            intervalo = QStringLiteral("2/2 hs");
        // Orders without a default, such as "Temperatura", keep the interval already in the row.
        if (!intervalo.isEmpty())
            NotaMed5->field(QStringLiteral("INTERVALO")).setValue(intervalo);
    };

    // The interval comes from horaMotora or horaRespiratoria; when the parameter is empty, "8/8
    // hs" or "6/6 hs" takes its place. Any other text leaves INTERVALO alone.
    d::campo(*NotaMed6, "FISIOTERAPIA", 200).onChange = [this](db::Field& f) {
        const QString v = f.asString();
        QString intervalo;
        if (v == QStringLiteral("Motora")) {
            intervalo = ParametroAparado("horaMotora");
            if (intervalo.isEmpty())
                intervalo = QStringLiteral("8/8 hs");
        } else if (v == QString::fromUtf8("Respiratória")) {
            intervalo = ParametroAparado("horaRespiratoria");
            if (intervalo.isEmpty())
                intervalo = QStringLiteral("6/6 hs");
        }
        if (!intervalo.isEmpty())
            NotaMed6->field(QStringLiteral("INTERVALO")).setValue(intervalo);
    };

    // Ventilation: a spontaneous one has no mode nor ventilator.
    d::campo(*NotaMed8, "TIPO", 15).onChange = [this](db::Field& f) {
        // Both columns are used without a null test, so DBGrid7 has to keep ASSISTIDA and MARCA.
        ui::GridColumn* modos = d::coluna(d_->DBGrid7, QStringLiteral("ASSISTIDA"));
        ui::GridColumn* modelos = d::coluna(d_->DBGrid7, QStringLiteral("MARCA"));
        // The lists are emptied before the type is looked at, so a spontaneous ventilation leaves
        // nothing to pick in either column.
        modos->pickList.clear();
        modelos->pickList.clear();
        if (f.asString() == QString::fromUtf8("Espontânea")) {
            NotaMed8->field(QStringLiteral("ASSISTIDA")).clear();
            NotaMed8->field(QStringLiteral("MARCA")).clear();
            return;
        }
        // From the first change of type on, these modes stand in for the single "Assistida" that
        // listasFixas gave the column.
        modos->pickList = d::lista({"VCV", "PCV", "BIPAP", "CPAP", "PSV"});
        modelos->pickList = d::lista({"DIXTAL", "CIRRUS", "INTER - 5"});
    };
    // Runs after a post and after a delete alike. The dataset is reopened first because
    // ArComprimidoDaVentilacao decides by the row that is current afterwards.
    const auto ventilacaoGravada = [this](db::DataSet& ds) {
        ReabreMantendo(ds);
        ArComprimidoDaVentilacao();
    };
    NotaMed8->afterPost = ventilacaoGravada;
    NotaMed8->afterDelete = ventilacaoGravada;

    // Fires for values set by code too, which is why ArComprimidoDaVentilacao writes TIPO after
    // QUANTIDADE.
    d::campo(*NotaMed9, "QUANTIDADE", 60).onChange = [this](db::Field& f) {
        if (d::fluxosCateter().contains(f.asString()))
            NotaMed9->field(QStringLiteral("TIPO")).setValue(QStringLiteral("Cateter Nasal"));
    };

    // The defaults of a new row, after its link to the header.
    const auto comPadroes = [](db::DataSet* ds, std::function<void(db::DataSet&)> padroes) {
        // The earlier handler is copied before being replaced; calling ds->onNewRecord from inside
        // the new one would call itself without end. It must already be assigned when this runs,
        // or the wrapper has no link to call.
        db::DataSet::Event ligacao = ds->onNewRecord;
        ds->onNewRecord = [ligacao, padroes](db::DataSet& d) {
            if (ligacao)
                ligacao(d);
            padroes(d);
        };
    };
    comPadroes(NotaMed10, [](db::DataSet& d) {
        d.field(QStringLiteral("GAS")).setValue(QStringLiteral(" "));
        d.field(QStringLiteral("INTERVALO")).setValue(QStringLiteral(" "));
    });
    comPadroes(NotaMed12, [](db::DataSet& d) {
        d.field(QStringLiteral("APRESENTACAO")).setValue(QStringLiteral(" "));
        d.field(QStringLiteral("EQUIPO")).setValue(QStringLiteral(" "));
        d.field(QStringLiteral("QUANTIDADE")).setValue(1);
    });
}

// Adds a compressed air row to the oxygen group when the current ventilation is "Invasiva" or "Não
// Invasiva" and the prescription has none. Spontaneous ventilation adds nothing, and changing or
// deleting a ventilation does not take away a row added before.
void TCad_NotaMed::ArComprimidoDaVentilacao()
{
    db::DataSet& n8 = *NotaMed8;
    if (!n8.active() || n8.isEmpty())
        return;
    const QString tipo = n8.field(QStringLiteral("TIPO")).asString();
    if (tipo != QStringLiteral("Invasiva") && tipo != QString::fromUtf8("Não Invasiva"))
        return;
    db::DataSet& n9 = *NotaMed9;
    // Suspended rows count here as well, so compressed air that was suspended is not added a
    // second time.
    const QVariant existe = db::scalar(*n9.database(),
                                       QStringLiteral("SELECT FIRST 1 SEQUENCIA FROM NOTAMED9 WHERE PRESCRICAO = :P AND "
                                                      "QUANTIDADE = 'Ar Comprimido'"),
                                       {{QStringLiteral("P"), n8.field(QStringLiteral("PRESCRICAO")).value()}},
                                       n9.transaction());
    if (!existe.isNull() || !n9.active())
        return;
    // An oxygen row still being typed is discarded, not posted, to make way for the new one.
    if (WS_UNIDADE::emEdicao(n9))
        n9.cancel();
    n9.append();
    // "Ar Comprimido" is one of fluxosCateter's texts, so setting it makes the onChange rule put
    // "Cateter Nasal" in TIPO. The next line has to come after it for "sob VM" to remain.
    n9.field(QStringLiteral("QUANTIDADE")).setValue(QStringLiteral("Ar Comprimido"));
    n9.field(QStringLiteral("TIPO")).setValue(QStringLiteral("sob VM"));
    n9.post();
}

// Items hang on their header's number, so a header still being inserted is saved before any item
// is entered. One being edited is already stored and stays in edit. ActGravarExecute also takes an
// intercorrência to the medication tab.
void TCad_NotaMed::EntraGradeCuidado()
{
    if (NotaMed->state() == db::State::Insert)
        ActGravarExecute();
}

// Settles the row by the group's order field: a diet row with DIETA blank is cancelled, while one
// with "Branda" is posted. The post can still fail, for example when oxygen therapy has no TIPO,
// and the exception then goes to the caller. A dataset without a group or without a pending row is
// left alone.
void TCad_NotaMed::SaiDaGradeCuidado(db::DataSet& ds)
{
    const GrupoCuidado* g = GrupoDe(&ds);
    if (!g || !WS_UNIDADE::emEdicao(ds))
        return;
    if (ds.field(g->campoItem).asString().trimmed().isEmpty())
        ds.cancel();
    else
        ds.post();
}
