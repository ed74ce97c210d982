// The attendance's evolution entries (EVOLUCAOENF), the patient's anamnesis and running
// evolution per professional (CPSAMEV), the field editor, the copy buttons and the
// gestational age. Only the author changes or deletes an entry, a change only on the
// calendar day of the entry, a vital-sign entry is never dated ahead, and on this desk
// only physicians add an evolution.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

#include "consultation/xAtendMedCampo.h"
#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/xGanchosCPSMed.h"
#include "core/xPrograma.h"
#include "core/xRotinasTexto.h"
#include "data/atendimento/xTextoWeb.h"
#include "data/xDados.h"
#include "data/xDadosCPSMed.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// One column and the highest value it accepts. The limit itself passes: with FC at 500, 500 is
// taken and 501 is refused by the validator set in ligaEvolucoes.
struct Maximo {
    const char* campo;
    int maximo;
};

// The vital-sign and intake columns that have a ceiling.
constexpr Maximo maximos[] = {
    {"FR", 200},  {"FC", 500},        {"PAS", 300}, {"PAD", 200},     {"PIC", 100},    {"SO2", 100},
    {"GLICEMIA", 1000}, {"DOR", 10}, {"VO", 3000}, {"IV", 3000}, {"SANGUE", 3000},
};

// The drain columns. ligaEvolucoes declares a field for each and EvolucaoCalcFields adds them all
// up, so a name put here enters both TOTALDRENO and BALANCO with no other change.
constexpr const char* drenos[] = {"DRENOTORAXD",   "DRENOTORAXE",   "DRENOBLAKED", "DRENOBLAKEE",
                                  "DRENOPENROSED", "DRENOPENROSEE", "DVE",         "DRENOTUBULARD",
                                  "DRENOTUBULARE", "DRENOPORTOVACD", "DRENOPORTOVACE", "VAC"};

// Whole-number columns without a ceiling. This list only declares the fields; the balance names
// its terms one by one, so a column added here does not enter it by itself.
constexpr const char* pequenosInteiros[] = {"MED", "DIURESE", "GI", "HEMODIALISE"};

QString textoDoConteudo(db::DataSet& ds)
{
    // The column is looked up with findField so that a query without CONTEUDO gives an empty text
    // instead of an error; a null value ends the same way.
    db::Field* f = ds.findField(QStringLiteral("CONTEUDO"));
    if (!f || f->isNull())
        return {};
    return TextoRichEdit(ui::DBRichEdit::storedValue(*f), false);
}

int inteiro(db::DataSet& ds, const char* campo)
{
    // A column missing from the dataset counts as zero, which lets the sums in EvolucaoCalcFields
    // run over whatever the query brings.
    db::Field* f = ds.findField(QString::fromLatin1(campo));
    return f ? f->asInteger() : 0;
}

bool editando(const db::DataSet& ds)
{
    // Both states hold unsaved changes that post or cancel can end. A closed or browsing dataset
    // gives false, so callers can use this as their only test before posting.
    return ds.state() == db::State::Edit || ds.state() == db::State::Insert;
}

QString nomeUsuario(db::Database& bd, db::Transaction& tr, const QVariant& codigo)
{
    // The code is bound as a parameter and the query runs in the caller's transaction, not in one
    // of its own.
    return db::scalar(bd, QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :CODIGO"), {{"CODIGO", codigo}}, &tr)
        .toString();
}

QHBoxLayout* linhaBotoes(QWidget* pagina)
{
    // The page must already have a layout, as the frame is added to it. The frame belongs to the
    // page and the returned layout to the frame, so nobody has to delete them.
    auto* f = new QFrame(pagina);
    auto* l = new QHBoxLayout(f);
    l->setContentsMargins(2, 2, 2, 2);
    pagina->layout()->addWidget(f);
    return l;
}

QPushButton* botao(QHBoxLayout* linha, const char* nome, const QString& legenda, const QString& dica = {})
{
    // The parent of the layout is the frame made by linhaBotoes, which therefore owns the button.
    // The object name is what lets code outside the class find it.
    auto* b = new QPushButton(legenda, linha->parentWidget());
    b->setObjectName(QString::fromLatin1(nome));
    if (!dica.isEmpty())
        b->setToolTip(dica);
    linha->addWidget(b);
    return b;
}

}  // namespace WS_UNIDADE
}  // namespace

// ---------------------------------------------------------------- rules without state

QString TextoTipoEvolucao(const QString& tipo)
{
    static const std::pair<const char*, const char*> tipos[] = {
        {"N", "Enfermagem Evolução do RN"}, {"7", "Enfermagem Observação"}, {"1", "Enfermagem"},
        {"2", "Médica"},                    {"3", "Nutrição"},              {"4", "Fisioterapia"},
        {"5", "Serviços Social"},           {"6", "Serviços Psicologia"},   {"8", "Serviços Fonoaudiologia"},
        {"9", "Farmácia"},                  {"O", "Odontologia"},
    };
    // The comparison is exact, so case counts. "2" gives "Médica" and "7" gives "Enfermagem
    // Observação", the two types this desk writes; an unknown code falls through to an empty text.
    for (const auto& [codigo, texto] : tipos)
        if (tipo == QLatin1String(codigo))
            return QString::fromUtf8(texto);
    return {};
}

bool DejecaoValida(const QString& valor)
{
    // Valid means up to four characters, each of them a plus sign. "++" has two characters and two
    // signs and passes, the empty text passes as 0 equals 0, and "+++++" fails on its length.
    return valor.size() <= 4 && valor.count(QLatin1Char('+')) == valor.size();
}

QString TempoGravidez(int dias)
{
    // Without this floor a negative count would show negative figures, since C++ division keeps
    // the sign: -10 would read as -1 week and -3 days. It now reads as 0 and 0.
    dias = std::max(dias, 0);
    // Whole weeks and the days left over: 20 days are 2 weeks and 6 days.
    return QString::number(dias / 7) + QStringLiteral(" semana(s) e ") + QString::number(dias % 7) +
           QStringLiteral(" dia(s)");
}

// ---------------------------------------------------------------- creation

void TCad_CPSMed::ligaEvolucoes()
{
    using namespace WS_UNIDADE;

    // "Evolução": the entries of the attendance above the editor of the current one.
    d_->GridEvolucao->setDataSource(d_->DataSource1);
    // The grid is for choosing an entry; the text is changed in w_Texto1 below it, after Incluir
    // or Alterar has passed the dataset's rules.
    d_->GridEvolucao->setEditingEnabled(false);
    // Columns are tied to fields by name and appear in this order. Texto and TIPOEVOLUCAO are not
    // stored: they are the calculated fields declared further down and filled by
    // Evolucao1CalcFields.
    for (const auto& [campo, titulo] : {std::pair{"DATAHORA", "Data/Hora"}, std::pair{"TIPOEVOLUCAO", "Tipo de Evolução"},
                                        std::pair{"Texto", "Texto"}, std::pair{"USER1", "Código"},
                                        std::pair{"A_NOME", "Nome"}, std::pair{"IMPRESSO", "Imp"}})
        d_->GridEvolucao->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    d_->w_Texto1 = new ui::DBRichEdit(d_->DataSource1, QStringLiteral("CONTEUDO"), d_->TabEvoluc);
    d_->w_Texto1->setObjectName(QStringLiteral("w_Texto1"));
    // The index of the grid plus one puts the editor directly under it, before whatever else the
    // page holds. The cast is unchecked, so the page's layout has to be a vertical box.
    static_cast<QVBoxLayout*>(d_->TabEvoluc->layout())->insertWidget(d_->TabEvoluc->layout()->indexOf(d_->GridEvolucao) + 1, d_->w_Texto1);

    // "Anamnese-F5".
    QHBoxLayout* a = linhaBotoes(d_->TabAnamnese);
    d_->Botao2A = botao(a, "Botao2A", QStringLiteral("Registro Anterior"));
    d_->Botao3A = botao(a, "Botao3A", QStringLiteral("Proximo Registro"));
    d_->bbVoltaAnam = botao(a, "bbVoltaAnam", QStringLiteral("Retornar ao médico Atual"));
    d_->bbAnamnese = botao(a, "bbAnamnese", QStringLiteral("Anam. Padrão"));
    d_->BitBtnAnamnese = botao(a, "BitBtnAnamnese", QStringLiteral("Imprime Evolução Médica"));
    d_->ImprimeAnamneseDireto = new QCheckBox(QStringLiteral("Direto p/ Impressora"), a->parentWidget());
    d_->ImprimeAnamneseDireto->setObjectName(QStringLiteral("ImprimeAnamneseDireto"));
    a->addWidget(d_->ImprimeAnamneseDireto);
    // The stretch separates moving and printing on the left from saving and cancelling on the
    // right.
    a->addStretch();
    d_->Botao1Incluir = botao(a, "Botao1Incluir", QStringLiteral("Gravar"));
    d_->Botao1Cancelar = botao(a, "Botao1Cancelar", QStringLiteral("Cancelar"));
    // DBMemo1 and DBMemo2 edit two columns of the same CPSAMEV record. An edit begun on one page
    // therefore puts both pages in edit mode, and saving on either stores both texts.
    d_->DBMemo1 = new ui::DBRichEdit(d_->xCPSAMEV, QStringLiteral("ANAMENESE"), d_->TabAnamnese);
    d_->DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    d_->TabAnamnese->layout()->addWidget(d_->DBMemo1);

    // "Evolução/Reavaliação-F7".
    QHBoxLayout* e = linhaBotoes(d_->TabEvolucao);
    d_->Botao2E = botao(e, "Botao2E", QStringLiteral("Registro Anterior"));
    d_->Botao3E = botao(e, "Botao3E", QStringLiteral("Proximo Registro"));
    d_->bbVoltaEvol = botao(e, "bbVoltaEvol", QStringLiteral("Retornar as Evoluções do Profissional Atual"));
    d_->BotaoAdicionarAMEV = botao(e, "BotaoAdicionarAMEV", QStringLiteral("+"), QStringLiteral("Incluir nova Evolução"));
    d_->ImprimeEvolucao = botao(e, "ImprimeEvolucao", QStringLiteral("Imprime Evolução Médica"));
    e->addStretch();
    d_->Botao1EIncluir = botao(e, "Botao1EIncluir", QStringLiteral("Gravar"));
    d_->Botao1ECancelar = botao(e, "Botao1ECancelar", QStringLiteral("Cancelar"));
    d_->DBMemo2 = new ui::DBRichEdit(d_->xCPSAMEV, QStringLiteral("EVOLUCAO"), d_->TabEvolucao);
    d_->DBMemo2->setObjectName(QStringLiteral("DBMemo2"));
    d_->TabEvolucao->layout()->addWidget(d_->DBMemo2);

    // "Sinais vitais".
    auto* titulo = new QLabel(QStringLiteral("Controle dos Dados Vitais"), d_->TabSinaisVitais);
    titulo->setObjectName(QStringLiteral("LabelSinaisVitais"));
    d_->TabSinaisVitais->layout()->addWidget(titulo);
    d_->GridSinaisVitais = new ui::DBGrid(d_->xEvolucao, d_->TabSinaisVitais);
    d_->GridSinaisVitais->setObjectName(QStringLiteral("GridSinaisVitais"));
    d_->TabSinaisVitais->layout()->addWidget(d_->GridSinaisVitais);
    d_->GridSinaisVitais->setEditingEnabled(false);
    for (const auto& [campo, tituloColuna] :
         {std::pair{"DATAHORA", "Data/Hora"}, std::pair{"PAS", "PAS"}, std::pair{"PAD", "PAD"}, std::pair{"PAM", "PAM"},
          std::pair{"FC", "FC"}, std::pair{"FR", "FR"}, std::pair{"TEMPERATURA", "Temp."}, std::pair{"SO2", "SO2"},
          std::pair{"GLICEMIA", "Glicemia"}, std::pair{"DOR", "Dor"}, std::pair{"PIC", "PIC"}, std::pair{"VO", "VO/SNE"},
          std::pair{"IV", "IV"}, std::pair{"MED", "Med."}, std::pair{"SANGUE", "Sangue"}, std::pair{"DIURESE", "Diurese"},
          std::pair{"GI", "GI"}, std::pair{"TOTALDRENO", "Drenos"}, std::pair{"HEMODIALISE", "Hemodiálise"},
          std::pair{"BALANCO", "Balanço"}, std::pair{"DEJECAO", "Dejeção"}, std::pair{"Texto", "Texto"},
          std::pair{"IMPRESSO1", "Impresso"}, std::pair{"A_NOME", "Nome"}, std::pair{"FUNCAO", "Função"}})
        d_->GridSinaisVitais->addColumn(QString::fromLatin1(campo), QString::fromUtf8(tituloColuna));
    // The page goes when the installation does not show vital signs.
    connect(d_->GridSinaisVitais, &QObject::destroyed, this, [this] { d_->GridSinaisVitais = nullptr; });

    // The sheet's field editors are the buttons of its left panel.
    d_->SpeedButton60 = d_->SpeedButton62 = d_->SpeedButton63 = d_->SpeedButton25 = nullptr;
    // Buttons are recognised by their visible caption, so changing a caption in the panel without
    // changing it here leaves the member null and the click unconnected.
    for (QPushButton* b : d_->PanelEsquerdo->findChildren<QPushButton*>()) {
        const QString t = b->text();
        QPushButton** membro = t == QLatin1String("Observações")        ? &d_->SpeedButton60
                               : t == QLatin1String("HPP")              ? &d_->SpeedButton62
                               : t == QLatin1String("HFAN")             ? &d_->SpeedButton63
                               : t == QStringLiteral("Medicação em Uso") ? &d_->SpeedButton25
                                                                         : nullptr;
        // The first button with a given caption is taken and a later one with the same caption is
        // left alone; this relies on the members having been set to null above.
        if (membro && !*membro) {
            *membro = b;
            b->setObjectName(QString::fromLatin1(membro == &d_->SpeedButton60   ? "SpeedButton60"
                                                 : membro == &d_->SpeedButton62 ? "SpeedButton62"
                                                 : membro == &d_->SpeedButton63 ? "SpeedButton63"
                                                                            : "SpeedButton25"));
        }
    }
    // Unlike clique below, this accepts null, because the search above may not have found the
    // button.
    auto campo = [this](QPushButton* b, void (TCad_CPSMed::*h)()) {
        if (b)
            ui::connect(b, &QPushButton::clicked, this, [this, h] { (this->*h)(); });
    };
    campo(d_->SpeedButton60, &TCad_CPSMed::SpeedButton60Click);
    campo(d_->SpeedButton62, &TCad_CPSMed::SpeedButton62Click);
    campo(d_->SpeedButton63, &TCad_CPSMed::SpeedButton63Click);
    campo(d_->SpeedButton25, &TCad_CPSMed::SpeedButton25Click);

    // The copy buttons, beside their editors.
    auto copia = [this](const char* nome, ui::DBRichEdit* editor, const char* campoCPS1) {
        auto* b = new QPushButton(QStringLiteral("Copiar"), editor->parentWidget());
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(QStringLiteral("Copiar"));
        editor->parentWidget()->layout()->addWidget(b);
        // The column name is turned into a string once and captured by value, so the click handler
        // owns its copy.
        const QString c = QString::fromLatin1(campoCPS1);
        // The column does not supply the text. CopiaTexto uses it to tell whether there is
        // anything to copy and takes the content from the editor.
        ui::connect(b, &QPushButton::clicked, this, [this, editor, c] { CopiaTexto(editor, c); });
        return b;
    };
    d_->SpeedButton75 = copia("SpeedButton75", d_->QueixaK, "ATENDIMENTO");
    d_->SpeedButton76 = copia("SpeedButton76", d_->ExameFisicoK, "EXAME");
    d_->SpeedButton77 = copia("SpeedButton77", d_->ConclusaoK, "DIAGNOSTICO");
    d_->SpeedButton78 = copia("SpeedButton78", d_->DBRichEdit3, "TRATAMENTO");
    d_->SpeedButton79 = copia("SpeedButton79", d_->DBRichEdit5, "RESULTADO");

    auto clique = [this](QPushButton* b, void (TCad_CPSMed::*h)()) {
        // There is no null test here: the buttons passed in must exist before this method runs,
        // including those such as Incluir and Alterar that it does not create.
        ui::connect(b, &QPushButton::clicked, this, [this, h] { (this->*h)(); });
    };
    clique(d_->Incluir, &TCad_CPSMed::IncluirClick);
    clique(d_->Alterar, &TCad_CPSMed::AlterarClick);
    clique(d_->BitBtnGravar, &TCad_CPSMed::BitBtnGravarClick);
    clique(d_->BitBtnCancelar, &TCad_CPSMed::BitBtnCancelarClick);
    clique(d_->ExcluirEvolucao, &TCad_CPSMed::ExcluirEvolucaoClick);
    clique(d_->BitBtnAnamnese, &TCad_CPSMed::BitBtnAnamneseClick);
    // Both print buttons share one handler, so the direct-to-printer box of the anamnesis page
    // also governs printing from the evolution page.
    clique(d_->ImprimeEvolucao, &TCad_CPSMed::BitBtnAnamneseClick);
    clique(d_->bbAnamnese, &TCad_CPSMed::bbAnamneseClick);
    for (QPushButton* b : {d_->Botao2A, d_->Botao2E})
        clique(b, &TCad_CPSMed::Botao2AClick);
    for (QPushButton* b : {d_->Botao3A, d_->Botao3E})
        clique(b, &TCad_CPSMed::Botao3AClick);
    for (QPushButton* b : {d_->bbVoltaAnam, d_->bbVoltaEvol})
        clique(b, &TCad_CPSMed::bbVoltaAnamClick);
    clique(d_->BotaoAdicionarAMEV, &TCad_CPSMed::BotaoAdicionarAMEVClick);
    clique(d_->Botao1Incluir, &TCad_CPSMed::Botao1IncluirClick);
    clique(d_->Botao1EIncluir, &TCad_CPSMed::Botao1EIncluirClick);
    for (QPushButton* b : {d_->Botao1Cancelar, d_->Botao1ECancelar})
        clique(b, &TCad_CPSMed::Botao1CancelarClick);
    // Printing is supplied by a hook. It is looked at once, here, so it has to be registered
    // before this method runs for the buttons to start enabled.
    const bool imprime = bool(Ganchos_CPSMed().ImprimeEvolucaoMedica);
    d_->BitBtnAnamnese->setEnabled(imprime);
    d_->ImprimeEvolucao->setEnabled(imprime);

    // The datasets' rules.
    {
        using enum db::FieldType;
        // The size of 60 matches the cut made in Evolucao1CalcFields; change both together.
        d_->Evolucao1->addField(QStringLiteral("Texto"), String, 60, db::FieldKind::Calculated);
        d_->Evolucao1->addField(QStringLiteral("TIPOEVOLUCAO"), String, 30, db::FieldKind::Calculated).displayLabel =
            QStringLiteral("Tipo de Evolução");
        // The fields are declared in code so that they exist by name when the validators are
        // attached below, without waiting for the query to be opened.
        for (const Maximo& m : maximos)
            d_->Evolucao->addField(QString::fromLatin1(m.campo), SmallInt);
        for (const char* d : drenos)
            d_->Evolucao->addField(QString::fromLatin1(d), SmallInt);
        for (const char* c : pequenosInteiros)
            d_->Evolucao->addField(QString::fromLatin1(c), SmallInt);
        d_->Evolucao->addField(QStringLiteral("DATAHORA"), DateTime);
        // Four characters, the same limit that DejecaoValida checks.
        d_->Evolucao->addField(QStringLiteral("DEJECAO"), String, 4);
        // One more than in Evolucao1: EvolucaoCalcFields cuts its text at 61, so the two sizes are
        // not interchangeable.
        d_->Evolucao->addField(QStringLiteral("Texto"), String, 61, db::FieldKind::Calculated);
        d_->Evolucao->addField(QStringLiteral("IMPRESSO1"), String, 3, db::FieldKind::Calculated);
        d_->Evolucao->addField(QStringLiteral("TOTALDRENO"), Integer, 0, db::FieldKind::Calculated);
        d_->Evolucao->addField(QStringLiteral("BALANCO"), Integer, 0, db::FieldKind::Calculated);
    }
    for (const Maximo& m : maximos) {
        // A copy for the lambda to capture by value, as the validator lives on long after the loop
        // has ended.
        const int maximo = m.maximo;
        d_->Evolucao->field(QString::fromLatin1(m.campo)).onValidate = [maximo](db::Field& f) {
            // A null passes, so a measurement that was not taken can be left blank.
            if (!f.isNull() && f.asInteger() > maximo) {
                ui::Dialogs::warning(QStringLiteral("Valor acima do máximo permitido para ") + f.fieldName() +
                                     QStringLiteral(": ") + QString::number(maximo));
                // The user has already been told, so the exception carries no text; its job is to
                // stop the assignment that triggered the validator.
                throw db::Abort();
            }
        };
    }
    d_->Evolucao->field(QStringLiteral("DATAHORA")).onValidate = [this](db::Field& f) { EvolucaoDATAHORAValidate(f); };
    d_->Evolucao->field(QStringLiteral("DEJECAO")).onValidate = [this](db::Field& f) { EvolucaoDEJECAOValidate(f); };

    // The check for a physician is attached to Evolucao1 alone. Vital-sign entries in Evolucao go
    // through no such test when inserted.
    d_->Evolucao1->beforeInsert = [this](db::DataSet& d) { Evolucao1BeforeInsert(d); };
    d_->Evolucao1->afterInsert = [this](db::DataSet& d) { Evolucao1AfterInsert(d); };
    d_->Evolucao->afterInsert = [this](db::DataSet& d) { EvolucaoAfterInsert(d); };
    // Both datasets share these four handlers, which is why they work on the dataset passed to
    // them and do not name Evolucao1 or Evolucao.
    for (db::DataSet* ds : {d_->Evolucao1, d_->Evolucao}) {
        ds->beforePost = [this](db::DataSet& d) { Evolucao1BeforePost(d); };
        ds->afterEdit = [this](db::DataSet& d) { Evolucao1AfterEdit(d); };
        ds->beforeEdit = [this](db::DataSet& d) { Evolucao1BeforeEdit(d); };
        ds->beforeDelete = [this](db::DataSet& d) { Evolucao1BeforeDelete(d); };
    }
    d_->Evolucao1->onCalcFields = [this](db::DataSet& d) { Evolucao1CalcFields(d); };
    d_->Evolucao->onCalcFields = [this](db::DataSet& d) { EvolucaoCalcFields(d); };
    // State changes can arise from any call on the dataset, not just from a click, so the handler
    // runs inside ui::guarded.
    d_->DataSource1->onStateChange = [this](db::DataSource&) { ui::guarded([this] { DataSource1StateChange(); }); };

    d_->CPSAMEV->afterInsert = [this](db::DataSet& d) { CPSAMEVAfterInsert(d); };
    d_->CPSAMEV->afterEdit = [this](db::DataSet& d) { CPSAMEVAfterEdit(d); };
    d_->xCPSAMEV->onStateChange = [this](db::DataSource&) { ui::guarded([this] { XCPSAMEVStateChange(); }); };
    // No state change has been reported yet, so both handlers are called once by hand to make the
    // buttons agree with the datasets from the start.
    DataSource1StateChange();
    XCPSAMEVStateChange();
}

db::DataSet* TCad_CPSMed::medicoLogado()
{
    // This is the list in dados_, kept apart from d_->PesquisaMed, which the previous and next
    // buttons move. The result is that same dataset placed on the logged-in professional, so a
    // later move of its cursor changes what the caller reads.
    db::DataSet& m = *dados_.PesquisaMed;
    if (!m.active())
        m.open();
    // Text that is not a number converts to 0, and 0 or less means that no professional is logged
    // in: callers get null and must test for it.
    const int codigo = dados_.medicoatualsistema.trimmed().toInt();
    if (codigo <= 0)
        return nullptr;
    // When the cursor already stands on the right row it is left there and no search is made.
    if (!m.isEmpty() && m.field(QStringLiteral("A_MEDICOS")).asInteger() == codigo)
        return &m;
    return m.locate(QStringLiteral("A_MEDICOS"), codigo) ? &m : nullptr;
}

// ---------------------------------------------------------------- evolution entries

void TCad_CPSMed::Evolucao1BeforeInsert(db::DataSet&)
{
    // The council comes from the row on which d_->PesquisaMed stands. A closed or empty list gives
    // an empty text, which is refused like any council other than CRM.
    const QString conselho = d_->PesquisaMed->active() && !d_->PesquisaMed->isEmpty()
                                 ? d_->PesquisaMed->field(QStringLiteral("TIPOCONSELHO")).asString().trimmed()
                                 : QString();
    if (conselho == QLatin1String("CRM"))
        return;
    ui::Dialogs::information(QStringLiteral("Olá ") + dados_.Vendedor->field(QStringLiteral("A_NOME")).asString() +
                             QStringLiteral("!\rAtualmente seu conselho profissional está definido como ") + conselho +
                             QStringLiteral("\rArea exclusiva para Profissionais Médicos (CRM)"
                                            "\rSe deseja incluir algum tipo de evolução"
                                            "\rVá ao Menu Principal->Profissionais->Evolução"));
    // Thrown before the insert begins, so no record is opened and the append in IncluirClick does
    // not go on to move the focus.
    throw db::Abort();
}

namespace {
namespace WS_UNIDADE {

void padroesEntrada(TDados& dados, db::DataSet& ds)
{
    // The clock is read once so that DATAHORA and DATA1 hold exactly the same moment.
    const QDateTime agora = QDateTime::currentDateTime();
    // This ties the entry to the attendance on which CPS1 stands, so that dataset must be on the
    // right row when an entry is begun.
    ds.field(QStringLiteral("CODIGOCPS")).setValue(dados.CPS1->field(QStringLiteral("CODIGOCPS")).value());
    ds.field(QStringLiteral("DATAHORA")).setValue(agora);
    ds.field(QStringLiteral("DATA1")).setValue(agora);
    ds.field(QStringLiteral("VERSAO")).setValue(VersaoSistema);
    ds.field(QStringLiteral("IP")).setValue(IPMaquina);
    ds.field(QStringLiteral("IMPRESSO")).setValue(QStringLiteral("N"));
    ds.field(QStringLiteral("USER1")).setValue(dados.UsuarioLogado());
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPSMed::Evolucao1AfterInsert(db::DataSet& ds)
{
    WS_UNIDADE::padroesEntrada(dados_, ds);
    // Type "2" is what TextoTipoEvolucao shows as "Médica"; it fits the rule that only physicians
    // pass Evolucao1BeforeInsert.
    ds.field(QStringLiteral("TIPO")).setValue(QStringLiteral("2"));
}

void TCad_CPSMed::EvolucaoAfterInsert(db::DataSet& ds)
{
    // The moment is set before the rule that refuses a later one can see it.
    WS_UNIDADE::padroesEntrada(dados_, ds);
    ds.field(QStringLiteral("IV")).setValue(0);
    // Type "7" reads as "Enfermagem Observação". Together with the fixed text below, it lets a
    // vital-sign entry be saved without anything being typed as content.
    ds.field(QStringLiteral("TIPO")).setValue(QStringLiteral("7"));
    ds.field(QStringLiteral("CONTEUDO")).setValue(QStringLiteral("SINAIS VITAIS"));
}

void TCad_CPSMed::Evolucao1BeforePost(db::DataSet& ds)
{
    // The key itself is drawn from GEN_EVOLUCAO by the dataset at this post.
    if (ds.state() == db::State::Insert)
        ds.field(QStringLiteral("USER1")).setValue(dados_.UsuarioLogado());
}

void TCad_CPSMed::Evolucao1AfterEdit(db::DataSet& ds)
{
    // The change is stamped in a second set of columns. USER1 and DATA1 stay as they were, which
    // matters because confereAutor decides by USER1 who may touch the entry.
    ds.field(QStringLiteral("USER2")).setValue(dados_.UsuarioLogado());
    ds.field(QStringLiteral("DATA2")).setValue(QDateTime::currentDateTime());
    ds.field(QStringLiteral("VERSAO1")).setValue(VersaoSistema);
    ds.field(QStringLiteral("IP1")).setValue(IPMaquina);
}

namespace {
namespace WS_UNIDADE {

// Another user's entry is refused with both names.
void confereAutor(TDados& dados, db::DataSet& ds)
{
    // An entry without an author matches nobody, so it is refused to every user and the message
    // shows an empty name.
    const db::Field& autor = ds.field(QStringLiteral("USER1"));
    if (!autor.isNull() && autor.asInteger() == dados.UsuarioLogado())
        return;
    // The name is fetched just for the refusal; the author's own edits cost no query.
    const TDados::Conexoes& c = dados.conexoes();
    const QString nome = autor.isNull() ? QString() : nomeUsuario(*c.Fatura, *c.TransFatura, autor.value());
    ui::Dialogs::information(QStringLiteral("Atenção! Esse Registro não foi feito por você ") +
                             dados.Vendedor->field(QStringLiteral("A_NOME")).asString() +
                             QStringLiteral("\rEsse Registro foi feito pelo usuário ") + nome +
                             QStringLiteral("\rImpossivel Alterar"));
    throw db::Abort();
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPSMed::Evolucao1BeforeEdit(db::DataSet& ds)
{
    // Authorship is checked first, so another user's old entry is refused with the names and not
    // with the expired-time message.
    WS_UNIDADE::confereAutor(dados_, ds);
    const QDateTime momento = ds.field(QStringLiteral("DATAHORA")).asDateTime();
    // The limit is midnight at the start of today, not 24 hours. An entry of 23:50 is closed to
    // changes ten minutes later, while one of 00:05 stays open for the rest of the day; one of
    // exactly 00:00 today still passes.
    if (QDateTime(QDate::currentDate(), QTime(0, 0)) > momento) {
        ui::Dialogs::warning(QStringLiteral("Atenção\rNão é possivel modificar a evolução\rprazo de alteração esgotado!"));
        throw db::Abort();
    }
}

void TCad_CPSMed::Evolucao1BeforeDelete(db::DataSet& ds)
{
    // Deleting checks the author but not the date, so an author can still remove an entry of an
    // earlier day that he can no longer edit.
    WS_UNIDADE::confereAutor(dados_, ds);
}

void TCad_CPSMed::EvolucaoDATAHORAValidate(db::Field& campo)
{
    // The present moment itself passes, which the default set in padroesEntrada needs, as
    // assigning it runs this rule too. The comparison uses the clock of this machine.
    if (!campo.isNull() && campo.asDateTime() > QDateTime::currentDateTime()) {
        ui::Dialogs::warning(QStringLiteral("Não é permitido evolução/anotação futura!"));
        throw db::Abort();
    }
}

void TCad_CPSMed::EvolucaoDEJECAOValidate(db::Field& campo)
{
    if (!DejecaoValida(campo.asString())) {
        ui::Dialogs::information(QStringLiteral("Só permitido + ou espaços em branco"));
        throw db::Abort();
    }
}

void TCad_CPSMed::Evolucao1CalcFields(db::DataSet& ds)
{
    using namespace WS_UNIDADE;
    // The list shows the plain text of the entry without its formatting, cut to the size of the
    // field.
    ds.field(QStringLiteral("Texto")).setValue(textoDoConteudo(ds).left(60));
    ds.field(QStringLiteral("TIPOEVOLUCAO")).setValue(TextoTipoEvolucao(ds.field(QStringLiteral("TIPO")).asString()));
}

void TCad_CPSMed::EvolucaoCalcFields(db::DataSet& ds)
{
    using namespace WS_UNIDADE;
    // Texts written in the web editor keep their tags and entities: all of them are
    // cleaned before the text is cut to the column, so no tag is left half.
    ds.field(QStringLiteral("Texto")).setValue(ConverteTextoWeb(textoDoConteudo(ds)).left(61));
    ds.field(QStringLiteral("IMPRESSO1"))
        .setValue(ds.field(QStringLiteral("IMPRESSO")).asString() == QLatin1String("S") ? QStringLiteral("Sim")
                                                                                         : QStringLiteral("Não"));
    // The drain total is kept in a local variable because it is used twice: on its own in
    // TOTALDRENO and as an outflow in the balance.
    int dreno = 0;
    for (const char* d : drenos)
        dreno += inteiro(ds, d);
    ds.field(QStringLiteral("TOTALDRENO")).setValue(dreno);
    // Intake less output. With VO 500, IV 1000, MED 100, DIURESE 800, drains 150 and the rest
    // zero, the balance is 1600 - 950 = 650; a negative result means that more went out than came
    // in.
    ds.field(QStringLiteral("BALANCO"))
        .setValue(inteiro(ds, "VO") + inteiro(ds, "IV") + inteiro(ds, "MED") + inteiro(ds, "SANGUE") -
                  inteiro(ds, "DIURESE") - inteiro(ds, "GI") - dreno - inteiro(ds, "HEMODIALISE"));
}

void TCad_CPSMed::IncluirClick()
{
    if (!d_->Evolucao1->active())
        return;
    // Evolucao1BeforeInsert may refuse by throwing, and then the focus stays where it was.
    // Otherwise Evolucao1AfterInsert has filled the defaults by the time the editor is focused.
    d_->Evolucao1->append();
    d_->w_Texto1->setFocus();
}

void TCad_CPSMed::AlterarClick()
{
    if (!d_->Evolucao1->active() || d_->Evolucao1->isEmpty())
        return;
    // The author and date rules run inside this call, so a refused entry stays in browse mode and
    // the focus is not moved.
    d_->Evolucao1->edit();
    d_->w_Texto1->setFocus();
}

void TCad_CPSMed::BitBtnGravarClick()
{
    // A click with nothing being edited does nothing. On a new entry the post also refreshes USER1
    // through Evolucao1BeforePost.
    if (WS_UNIDADE::editando(*d_->Evolucao1))
        d_->Evolucao1->post();
}

void TCad_CPSMed::BitBtnCancelarClick()
{
    if (WS_UNIDADE::editando(*d_->Evolucao1))
        d_->Evolucao1->cancel();
}

void TCad_CPSMed::ExcluirEvolucaoClick()
{
    if (!d_->Evolucao1->active() || d_->Evolucao1->isEmpty())
        return;
    // The question comes before the authorship check, which runs inside remove: a user can confirm
    // and still be refused.
    if (ui::Dialogs::confirm(QStringLiteral("Excluir Registro?")))
        d_->Evolucao1->remove();
}

void TCad_CPSMed::DataSource1StateChange()
{
    // A closed dataset counts as browsing, so the first three buttons stay enabled then; their
    // handlers test for an open dataset themselves and simply return.
    const bool navegando = d_->Evolucao1->state() == db::State::Browse || !d_->Evolucao1->active();
    for (QPushButton* b : {d_->Incluir, d_->Alterar, d_->ExcluirEvolucao})
        b->setEnabled(navegando);
    for (QPushButton* b : {d_->BitBtnGravar, d_->BitBtnCancelar})
        b->setEnabled(!navegando);
}

void TCad_CPSMed::BitBtnAnamneseClick()
{
    const auto& imprime = Ganchos_CPSMed().ImprimeEvolucaoMedica;
    if (!imprime)
        return;
    d_->ImprimeEvolucao->setEnabled(false);
    // The guard enables the button again on every way out, including an exception thrown by the
    // hook.
    const auto volta = qScopeGuard([this] { d_->ImprimeEvolucao->setEnabled(true); });
    imprime(*this, d_->ImprimeAnamneseDireto->isChecked());
}

// ---------------------------------------------------------------- anamnesis and running evolution

void TCad_CPSMed::abreCPSAMEVDoProfissional()
{
    // A closed or empty list gives professional 0, and the same goes for the patient below, so the
    // query is opened with plain numbers in every case.
    const int medico = d_->PesquisaMed->active() && !d_->PesquisaMed->isEmpty()
                           ? d_->PesquisaMed->field(QStringLiteral("A_MEDICOS")).asInteger()
                           : 0;
    const int paciente = dados_.CPS1->active() && !dados_.CPS1->isEmpty()
                             ? dados_.CPS1->field(QStringLiteral("CODIGOPAC")).asInteger()
                             : 0;
    // The order counts: pending work is settled while the old record is still current, then the
    // dataset is closed, and the new parameters take effect with the reopening.
    d_->CPSAMEV->checkBrowseMode();
    d_->CPSAMEV->close();
    d_->CPSAMEV->param(QStringLiteral("CODIGOPAC")).setValue(paciente);
    d_->CPSAMEV->param(QStringLiteral("MEDICO")).setValue(medico);
    d_->CPSAMEV->open();
}

void TCad_CPSMed::TabAnamneseShow()
{
    db::DataSet& cps1 = *dados_.CPS1;
    if (!cps1.active() || cps1.isEmpty())
        return;
    // The patient is fixed before any record is looked up. From here on the page works for the
    // patient of the current attendance.
    dados_.FixaPaciente(cps1.field(QStringLiteral("CODIGOPAC")).asString());
    if (!d_->PesquisaMed->active())
        d_->PesquisaMed->open();
    // Whatever the rules below decide, the page already shows the record of this patient and the
    // professional on whom the list stands.
    abreCPSAMEVDoProfissional();

    // The standard anamnesis fills a new record only for professionals who asked for it.
    db::DataSet* logado = medicoLogado();
    if (!logado || logado->field(QStringLiteral("MOSTRAANAMNESE")).asString().trimmed() != QLatin1String("S"))
        return;
    const int medico = d_->PesquisaMed->isEmpty() ? 0 : d_->PesquisaMed->field(QStringLiteral("A_MEDICOS")).asInteger();
    // The standard text is copied out before the insert or edit below, whose handlers call
    // medicoLogado again.
    const QVariant padrao = logado->field(QStringLiteral("ANAMNESE")).value();
    // The text is filled in just for the record of MedicoDaMesa and when there is a standard text
    // to use, so browsing to a colleague does not write in his record.
    if (medico != MedicoDaMesa || logado->field(QStringLiteral("ANAMNESE")).asString().isEmpty())
        return;
    // An anamnesis already written is left as it is; a missing record or one with an empty text
    // goes on to be filled.
    if (!d_->CPSAMEV->isEmpty() && !d_->CPSAMEV->field(QStringLiteral("ANAMENESE")).asString().isEmpty())
        return;
    // Either call runs the permission check and the stamping in CPSAMEVAfterInsert or
    // CPSAMEVAfterEdit, and a refusal there ends this method by exception.
    if (d_->CPSAMEV->isEmpty())
        d_->CPSAMEV->append();
    else
        d_->CPSAMEV->edit();
    d_->CPSAMEV->field(QStringLiteral("ANAMENESE")).setValue(padrao);
    // Saved at once, so showing the page can itself store a record. It also leaves the dataset in
    // browse mode, with the navigation buttons enabled.
    d_->CPSAMEV->post();
}

namespace {
namespace WS_UNIDADE {

// Anyone writes in his own record; an emergency physician in anyone's.
bool podeEscrever(db::DataSet* logado, db::DataSet& lista)
{
    if (logado && logado->field(QStringLiteral("MEDEMERGENCIA")).asString() == QLatin1String("S"))
        return true;
    // A closed or empty list gives 0, which matches no professional, as medicoLogado returns null
    // for codes of 0 or less.
    const int daLista = lista.active() && !lista.isEmpty() ? lista.field(QStringLiteral("A_MEDICOS")).asInteger() : 0;
    return logado && daLista == logado->field(QStringLiteral("A_MEDICOS")).asInteger();
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPSMed::CPSAMEVAfterInsert(db::DataSet& ds)
{
    db::DataSet* logado = medicoLogado();
    if (!WS_UNIDADE::podeEscrever(logado, *d_->PesquisaMed)) {
        ui::Dialogs::error(QStringLiteral("Só pode Alterar Dados do Proprio Profissional"));
        // The insert has already begun when this handler runs, so it is undone here; the exception
        // then keeps the caller from writing fields into a record that no longer exists.
        ds.cancel();
        throw db::Abort();
    }
    const int medico = d_->PesquisaMed->field(QStringLiteral("A_MEDICOS")).asInteger();
    ds.field(QStringLiteral("CODIGOPAC")).setValue(dados_.CPS1->field(QStringLiteral("CODIGOPAC")).value());
    ds.field(QStringLiteral("MEDICO")).setValue(medico);
    // The record takes the billing date of the attendance, not today's; the moment of writing goes
    // to DATAUSER1.
    ds.field(QStringLiteral("DATA")).setValue(dados_.CPS1->field(QStringLiteral("A_DATAFAT")).asDate());
    ds.field(QStringLiteral("USER1")).setValue(dados_.UsuarioLogado());
    ds.field(QStringLiteral("DATAUSER1")).setValue(QDateTime::currentDateTime());
    ds.field(QStringLiteral("IP")).setValue(IPMaquina);
    ds.field(QStringLiteral("VERSAO")).setValue(VersaoSistema);
    // The standard text goes just into the professional's own record. An emergency physician
    // writing in a colleague's record starts with an empty anamnesis.
    if (ds.field(QStringLiteral("ANAMENESE")).asString().isEmpty() && logado &&
        medico == logado->field(QStringLiteral("A_MEDICOS")).asInteger())
        ds.field(QStringLiteral("ANAMENESE")).setValue(logado->field(QStringLiteral("ANAMNESE")).value());
}

void TCad_CPSMed::CPSAMEVAfterEdit(db::DataSet& ds)
{
    if (!WS_UNIDADE::podeEscrever(medicoLogado(), *d_->PesquisaMed)) {
        ui::Dialogs::warning(QStringLiteral("Só pode Alterar Dados do Proprio Profissional"));
        // As on insert, the edit is already open at this point and has to be cancelled before the
        // exception stops the caller.
        ds.cancel();
        throw db::Abort();
    }
    ds.field(QStringLiteral("USER2")).setValue(dados_.UsuarioLogado());
    ds.field(QStringLiteral("DATAUSER2")).setValue(QDateTime::currentDateTime());
    ds.field(QStringLiteral("IP1")).setValue(IPMaquina);
    ds.field(QStringLiteral("VERSAO1")).setValue(VersaoSistema);
}

void TCad_CPSMed::bbAnamneseClick()
{
    if (!d_->CPSAMEV->active())
        abreCPSAMEVDoProfissional();
    // The question is asked when there is text to lose; with an empty anamnesis the standard one
    // goes in directly.
    if (!d_->CPSAMEV->isEmpty() && !d_->CPSAMEV->field(QStringLiteral("ANAMENESE")).asString().isEmpty() &&
        !ui::Dialogs::ask(QStringLiteral("Já existe uma anamnese feita deseja substitui-la?"), ui::Warning))
        return;
    db::DataSet* logado = medicoLogado();
    // If an edit is already under way, the text goes into it and no second one is begun. A refusal
    // in the insert or edit handlers throws before the assignment below.
    if (d_->CPSAMEV->state() == db::State::Browse) {
        if (d_->CPSAMEV->isEmpty())
            d_->CPSAMEV->append();
        else
            d_->CPSAMEV->edit();
    }
    // Nothing is posted here: the user can still adjust the text, then save or cancel it. With no
    // professional logged in, the column receives an empty value.
    d_->CPSAMEV->field(QStringLiteral("ANAMENESE"))
        .setValue(logado ? logado->field(QStringLiteral("ANAMNESE")).value() : QVariant());
}

void TCad_CPSMed::Botao2AClick()
{
    if (!d_->PesquisaMed->active())
        d_->PesquisaMed->open();
    // This moves the desk's list and not the one medicoLogado reads, so looking at a colleague's
    // record does not change who is logged in. The reopening then loads the record of whoever the
    // list has reached.
    d_->PesquisaMed->prior();
    abreCPSAMEVDoProfissional();
}

void TCad_CPSMed::Botao3AClick()
{
    if (!d_->PesquisaMed->active())
        d_->PesquisaMed->open();
    d_->PesquisaMed->next();
    abreCPSAMEVDoProfissional();
}

void TCad_CPSMed::bbVoltaAnamClick()
{
    if (!d_->PesquisaMed->active())
        d_->PesquisaMed->open();
    // The logged-in code is searched for in the desk's list, which undoes any number of steps with
    // the previous and next buttons.
    d_->PesquisaMed->locate(QStringLiteral("A_MEDICOS"), dados_.medicoatualsistema.trimmed().toInt());
    abreCPSAMEVDoProfissional();
}

void TCad_CPSMed::BotaoAdicionarAMEVClick()
{
    // A closed dataset or one being edited is ignored, so a half-written evolution is not
    // disturbed by a second click.
    if (d_->CPSAMEV->state() != db::State::Browse)
        return;
    // The new record passes through CPSAMEVAfterInsert, so it may arrive with the standard
    // anamnesis already in it although the user is adding an evolution.
    d_->CPSAMEV->append();
    d_->DBMemo2->setFocus();
}

void TCad_CPSMed::Botao1IncluirClick()
{
    // The attendance is saved first, and just when it is being edited. If that post fails with an
    // exception, the anamnesis record stays open with its text.
    if (dados_.CPS1->state() == db::State::Edit)
        dados_.CPS1->post();
    if (WS_UNIDADE::editando(*d_->CPSAMEV))
        d_->CPSAMEV->post();
}

void TCad_CPSMed::Botao1EIncluirClick()
{
    // Both pages edit one record, so the same save serves them.
    Botao1IncluirClick();
}

void TCad_CPSMed::Botao1CancelarClick()
{
    // The editing test comes first, so the question does not appear when there is nothing to
    // discard.
    if (WS_UNIDADE::editando(*d_->CPSAMEV) &&
        ui::Dialogs::ask(QStringLiteral("Tem certeza que deseja cancelar as mudanças no registro?"), ui::Warning,
                         ui::Button::No))
        d_->CPSAMEV->cancel();
}

void TCad_CPSMed::XCPSAMEVStateChange()
{
    // While the record is being edited, moving to another professional is locked, because that
    // would close and reopen CPSAMEV under the unsaved text. Saving and cancelling are enabled in
    // exactly the opposite case.
    const bool navegando = !WS_UNIDADE::editando(*d_->CPSAMEV);
    for (QPushButton* b : {d_->Botao2A, d_->Botao3A, d_->Botao2E, d_->Botao3E, d_->bbVoltaAnam, d_->bbVoltaEvol})
        b->setEnabled(navegando);
    for (QPushButton* b : {d_->Botao1Incluir, d_->Botao1Cancelar, d_->Botao1EIncluir, d_->Botao1ECancelar})
        b->setEnabled(!navegando);
}

// ---------------------------------------------------------------- field editor, copies, gestational age

void TCad_CPSMed::EditaCampo(db::DataSet& ds, const QString& campo, const QString& titulo)
{
    // One editor window is created on first use and then serves every field. The desk is its
    // parent and so deletes it.
    if (!d_->AtendMedCampo)
        d_->AtendMedCampo = new TAtendMedCampo(this);
    // The column is detached before the dataset is exchanged. Otherwise the memo would for a
    // moment look for the old column in the new dataset, such as OBSERVACAOMED in CPS1.
    d_->AtendMedCampo->DbMemo1->setDataField(QString());
    d_->AtendMedCampo->DataSource->setDataSet(&ds);
    d_->AtendMedCampo->DbMemo1->setDataField(campo);
    d_->AtendMedCampo->Panel1->setText(titulo);
    d_->AtendMedCampo->show();
}

void TCad_CPSMed::SpeedButton60Click()
{
    // This text is kept in the patient's registration record, while the other three editors write
    // to the current attendance in CPS1.
    EditaCampo(*d_->RegistroPaciente, QStringLiteral("OBSERVACAOMED"), QStringLiteral("Observação"));
}

void TCad_CPSMed::SpeedButton62Click()
{
    EditaCampo(*dados_.CPS1, QStringLiteral("HPP"), QStringLiteral("HPP"));
}

void TCad_CPSMed::SpeedButton63Click()
{
    EditaCampo(*dados_.CPS1, QStringLiteral("HFAN"), QStringLiteral("HFAN"));
}

void TCad_CPSMed::SpeedButton25Click()
{
    EditaCampo(*dados_.CPS1, QStringLiteral("medicacaoemuso"), QStringLiteral("Medicações em uso"));
}

void TCad_CPSMed::CopiaTexto(ui::DBRichEdit* editor, const QString& campo)
{
    db::DataSet& cps1 = *dados_.CPS1;
    if (!editor || !cps1.active() || cps1.isEmpty())
        return;
    // The stored column decides whether to copy: with a missing, null or empty value the clipboard
    // keeps what it had. Text typed but not yet in the field does not count.
    db::Field* f = cps1.findField(campo);
    if (!f || f->isNull() || f->asString().isEmpty())
        return;
    // The formatting buttons follow the editor's selection: they are kept out of it.
    const QSignalBlocker quieto(editor);
    // A disabled widget cannot take the focus, so the editor is enabled for the copy and put back
    // as it was at the end.
    const bool habilitado = editor->isEnabled();
    editor->setEnabled(true);
    editor->setFocus();
    editor->selectAll();
    auto* dados = new QMimeData;
    // The same formatted text goes out under both MIME names in use for RTF, as programs differ in
    // which they look for; the plain text below serves those that read neither.
    dados->setData(QStringLiteral("text/rtf"), richtext::toRtf(*editor->document()));
    dados->setData(QStringLiteral("application/rtf"), richtext::toRtf(*editor->document()));
    dados->setText(editor->toPlainText());
    // The clipboard takes ownership of the object, so it must not be deleted here.
    QApplication::clipboard()->setMimeData(dados);
    editor->setEnabled(habilitado);
}

void TCad_CPSMed::DBEdit28Exit()
{
    // The data module may not exist yet, and then there is no birth record to update.
    if (!DadosCPSMED)
        return;
    db::DataSet& parto = *DadosCPSMED->CPSParto;
    // The age is written just into a record already being edited. Leaving the field while
    // browsing, or without a last period, changes nothing.
    if (!WS_UNIDADE::editando(parto) || parto.field(QStringLiteral("ULTIMA_MENSTRUACAO")).isNull())
        return;
    // Counted up to today: a last period on 1 March seen on 21 March is 20 days, stored as "2
    // semana(s) e 6 dia(s)". A date ahead gives a negative count, which is raised to 0 before the
    // narrowing to int.
    const qint64 dias = parto.field(QStringLiteral("ULTIMA_MENSTRUACAO")).asDate().daysTo(QDate::currentDate());
    parto.field(QStringLiteral("TEMPO_GRAVIDEZ")).setValue(TempoGravidez(int(std::max<qint64>(dias, 0))));
}

void TCad_CPSMed::SpeedButton26Click()
{
    if (!DadosCPSMED)
        return;
    db::DataSet& parto = *DadosCPSMED->CPSParto;
    if (!parto.active() || parto.isEmpty())
        return;
    // An edit or insert already under way is used as it stands; just a browsing record has to be
    // opened for change first.
    if (parto.state() == db::State::Browse)
        parto.edit();
    // The date is cleared in the open record and not posted, so it can still be undone by
    // cancelling the edit.
    parto.field(QStringLiteral("DPP")).clear();
}
