// The request's data and rules: defaults, stamps, the antimicrobial slots, the treatment
// dates, the validity, the opinion and the buttons' states.
#include "support/ccih/xCCIH.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "core/xParametros.h"
#include "core/xRotinasChaves.h"
#include "core/xRotinasNavegacao.h"
#include "data/consulta/pickers/xConsultaCID.h"
#include "data/consulta/xConsulta.h"
#include "data/xBancoImagensQuadro.h"
#include "data/xDados.h"
#include "inpatient/prescription/xGanchosNotaMed.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"
#include "printing/xParametrosLidos.h"
#include "support/ccih/xClearanceCCIH.h"
#include "support/ccih/xColunasAntimicrobiano.h"
#include "support/ccih/xFicha_CCIH.h"
#include "support/ccih/xFicha_CCIH2.h"

namespace {
namespace WS_UNIDADE {

// Texts the data layer must see as missing when left blank, so that its required-field
// check refuses them.
const char* const TextosObrigatorios[] = {"ANTIMICROBIANO", "DOSEDIARIA",  "USOTERAPEUTICO", "USOPROFILATICO",
                                          "PROCEDIMENTO",   "DIAGNOSTICO", "TIPOINFECCAO"};

}  // namespace WS_UNIDADE
}  // namespace

const QStringList& TCCIH::Vias()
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

// These line up by position with TextosInfeccao: "4" is SEPSE and "A", the tenth, is CONDUTOR
// AUDITIVO. TIPOINFECCAO holds a single character, so the codes go on with letters after "9". Add
// or move an entry in both lists at the same place.
const QStringList& TCCIH::CodigosInfeccao()
{
    static const QStringList codigos = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C"};
    return codigos;
}

const QStringList& TCCIH::TextosInfeccao()
{
    static const QStringList textos = {
        QStringLiteral("ITR"),           QStringLiteral("ITU"),          QStringLiteral("INF. DO SÍTIO CIRRURGICO"),
        QStringLiteral("SEPSE"),         QStringLiteral("SEPSE SEVERA"), QStringLiteral("PELE"),
        QStringLiteral("OSTEOMIELITE"),  QStringLiteral("TRATO GASTRO-INTESTINAL"), QStringLiteral("MENINGITE"),
        QStringLiteral("CONDUTOR AUDITIVO"), QStringLiteral("IVAS"), QStringLiteral("LEPTOSPIROSE"),
    };
    return textos;
}

TCCIH::TCCIH(TDados& dados, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint), dados_(dados)
{
    setObjectName(QStringLiteral("CCIH"));
    setWindowTitle(QStringLiteral("Comissão de Farmácia e Terapêutica - CCIH"));
    CriaDados();
    CriaTela();
    // The buttons must exist before their state is set, so this comes last. The dataset is still
    // closed here, which leaves printing as the one enabled action among the buttons it handles.
    DataSourceStateChange();
}

TCCIH::~TCCIH()
{
    // The dataset and its source belong to this object as children and outlive this destructor's
    // body. Unhooked, a late state or data event can no longer reach widgets and members that are
    // already being torn down.
    DataSource->onStateChange = nullptr;
    DataSource->onDataChange = nullptr;
    delete Ficha_CCIH;
    delete Ficha_CCIH2;
}

int TCCIH::codigoUsuario() const
{
    return dados_.UsuarioLogado();
}

void TCCIH::CriaDados()
{
    namespace d = WS_UNIDADE;
    ccih = new db::DataSet(dados_.conexoes().Fatura, dados_.conexoes().TransFatura, this);
    ccih->setObjectName(QStringLiteral("ccih"));
    ccih->sql().setLines({QStringLiteral("SELECT * FROM CCIH"), QStringLiteral("WHERE CPS = :CPS"),
                          QStringLiteral("ORDER BY INDICE DESC")});
    ccih->param(QStringLiteral("CPS")).setValue(0);
    ccih->setUpdateTable(QStringLiteral("CCIH"), QStringLiteral("INDICE"));
    ccih->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_CCIH"));

    // Lists the fields that need a type, a label or a required mark. Other columns of the SELECT
    // *, such as CID1, IRENAL and USER1, are still reached by name. A text marked required here is
    // only refused when null, so ConfirmarClick also clears the blank ones.
    const struct {
        const char* nome;
        db::FieldType tipo;
        int tamanho;
        bool obrigatorio;
        const char* rotulo;
    } campos[] = {
        {"INDICE", db::FieldType::Integer, 0, true, "Código"},
        {"ANTIMICROBIANO", db::FieldType::String, 60, true, "Antimicrobiano"},
        {"DOSEDIARIA", db::FieldType::String, 10, true, "Dose Diária"},
        {"USOTERAPEUTICO", db::FieldType::String, 1, true, "Uso"},
        {"USOPROFILATICO", db::FieldType::String, 1, true, "Infecção"},
        {"PROCEDIMENTO", db::FieldType::Memo, 0, true, "Justificativa"},
        {"DATAINICIO", db::FieldType::DateTime, 0, true, "Início do Tratamento"},
        {"DATAFINAL", db::FieldType::DateTime, 0, true, "Final do Tratamento"},
        {"DIAGNOSTICO", db::FieldType::Memo, 0, true, "Diagnóstico"},
        {"TIPOINFECCAO", db::FieldType::String, 1, true, "Tipo de Infecção"},
        {"TEMPO", db::FieldType::Integer, 0, false, "Tempo"},
        {"VALIDADE", db::FieldType::Date, 0, false, "Validade"},
        {"PESO", db::FieldType::Integer, 0, false, "Peso"},
        {"CREATININA1", db::FieldType::Bcd, 0, false, "Creatinina"},
        {"DATA", db::FieldType::DateTime, 0, false, "Data"},
    };
    for (const auto& c : campos) {
        db::Field& f = ccih->addField(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
        f.required = c.obrigatorio;
        f.displayLabel = QString::fromUtf8(c.rotulo);
    }
    for (const char* c : {"DATAINICIO", "DATAFINAL", "VALIDADE"}) {
        ccih->field(QString::fromLatin1(c)).displayFormat = QStringLiteral("dd/mm/yyyy");
        ccih->field(QString::fromLatin1(c)).editMask = QStringLiteral("!99/99/9900;1;_");
    }
    // Slot 0, the main antimicrobial, has its two text fields in the table above, so this loop
    // starts at 1. The code fields below cover all five slots.
    for (int slot = 1; slot <= 4; ++slot) {
        ccih->addField(QStringLiteral("ANTIMICROBIANO") + SufixoAntimicrobiano(slot), db::FieldType::String, 60);
        ccih->addField(QStringLiteral("DOSEDIARIA") + SufixoAntimicrobiano(slot), db::FieldType::String, 10);
    }
    for (int slot = 0; slot <= 4; ++slot) {
        ccih->addField(QStringLiteral("CODIGOMED") + SufixoAntimicrobiano(slot), db::FieldType::Integer)
            .onValidate = [this, slot](db::Field& f) {
            if (f.isNull())
                return;
            // Setting a product code looks its name up and copies it, cut to the column's 60
            // characters, into the text field of the same slot. Prepara and BuscaProduto rely on
            // this and set only the code. An unknown code warns and aborts, so the text keeps its
            // earlier value; a null code leaves the text alone as well.
            const QVariant nome =
                db::scalar(*ccih->database(), QStringLiteral("SELECT A_NOME FROM MATMED WHERE CODIGOMM = :CODIGOMM"),
                           {{QStringLiteral("CODIGOMM"), f.asInteger()}}, ccih->transaction());
            if (nome.isNull()) {
                ui::Dialogs::warning(QStringLiteral("Produto não encontrado"));
                throw db::Abort();
            }
            ccih->field(QStringLiteral("ANTIMICROBIANO") + SufixoAntimicrobiano(slot))
                .setValue(nome.toString().left(60));
        };
    }
    // The length of the treatment gives its end: a start of 10/03 at 14:30 with TEMPO 7 makes
    // DATAFINAL 17/03 at midnight. Without a length or a valid start, the end date is left as it
    // is.
    ccih->field(QStringLiteral("TEMPO")).onChange = [this](db::Field& f) {
        const QDateTime inicio = ccih->field(QStringLiteral("DATAINICIO")).asDateTime();
        if (f.isNull() || !inicio.isValid())
            return;
        ccih->field(QStringLiteral("DATAFINAL")).setValue(QDateTime(inicio.date().addDays(f.asInteger()), QTime(0, 0)));
    };
    // Compares dates without times, because DATAINICIO may carry the hour of the insertion. With a
    // start on 10/03, a validity of 10/03 is accepted and 09/03 is refused. Either date missing
    // skips the check.
    ccih->field(QStringLiteral("VALIDADE")).onValidate = [this](db::Field& f) {
        const QDate inicio = ccih->field(QStringLiteral("DATAINICIO")).asDateTime().date();
        if (!f.isNull() && inicio.isValid() && f.asDate() < inicio) {
            ui::Dialogs::error(QStringLiteral("Erro! Data inicio do tratamento > que validade"));
            throw db::Abort();
        }
    };
    ccih->field(QStringLiteral("CREATININA1")).displayFormat = QStringLiteral("0.0");

    ccih->afterInsert = [this](db::DataSet&) { DefaultsDeInclusao(); };
    // The first post records its user in USER1. Later posts find that filled and write USER2, so
    // USER1 keeps who first saved the request and USER2 who last changed it.
    ccih->beforePost = [this](db::DataSet& ds) {
        if (ds.field(QStringLiteral("USER1")).isNull())
            ds.field(QStringLiteral("USER1")).setValue(codigoUsuario());
        else
            ds.field(QStringLiteral("USER2")).setValue(codigoUsuario());
    };
    ccih->afterPost = [this](db::DataSet&) { AposGravar(); };
    ccih->afterDelete = [this](db::DataSet&) { AposGravar(); };

    DataSource = new db::DataSource(ccih, this);
    DataSource->onStateChange = [this](db::DataSource&) { DataSourceStateChange(); };
    // A null field means that the whole record changed, so everything derived from it is
    // refreshed. With a field given, only the part that depends on it is updated: the group title,
    // the clearance group's visibility or the clearance text.
    DataSource->onDataChange = [this](db::DataSource&, db::Field* f) {
        if (!f) {
            RegistroMudou();
            return;
        }
        const QString nome = f->fieldName();
        if (nome == QLatin1String("USOTERAPEUTICO"))
            AtualizaJustificativa();
        else if (nome == QLatin1String("IRENAL"))
            GroupClearance->setVisible(f->asString() == QLatin1String("S"));
        else if (nome == QLatin1String("PESO") || nome == QLatin1String("CREATININA1"))
            AtualizaClearance();
    };
}

// Runs inside each append, through afterInsert, and so before the lines that follow append in
// Prepara and IncluirClick; those can overwrite what is set here. NumeroCPS and NumeroPrescricao
// must already hold the right attendance and prescription when append is called.
void TCCIH::DefaultsDeInclusao()
{
    db::DataSet& r = *ccih;
    // Only a preview: the generator gives the key when the row is posted.
    r.field(QStringLiteral("INDICE")).setValue(ProximoCodigo(QStringLiteral("GEN_CCIH"), r.database()));
    r.field(QStringLiteral("CPS")).setValue(NumeroCPS);
    r.field(QStringLiteral("PRESCRICAO")).setValue(NumeroPrescricao);
    r.field(QStringLiteral("DATA")).setValue(Agora());
    r.field(QStringLiteral("MEDICORESP")).setValue(QString::number(codigoUsuario()));
    db::DataSet* v = dados_.Vendedor;
    r.field(QStringLiteral("MEDICOCCIH"))
        .setValue(v && v->active() && !v->isEmpty() ? v->field(QStringLiteral("A_NOME")).asString().left(40) : QString());
    // The use starts unchosen: the required check asks for "T" or "P".
    const QVariant crm = db::scalar(*r.database(),
                                    QStringLiteral("select medicos.a_cremeb from usuarios inner join medicos on "
                                                   "(usuarios.medico = medicos.a_medicos) where usuarios.codigo = :CODIGO"),
                                    {{QStringLiteral("CODIGO"), codigoUsuario()}}, r.transaction());
    if (!crm.toString().trimmed().isEmpty())
        r.field(QStringLiteral("CRMCCIH")).setValue(crm.toString().trimmed().left(15));
}

// Commits right after each post and each delete, so neither can be undone by a later cancel. The
// dataset is then reopened to show the stored rows.
void TCCIH::AposGravar()
{
    // Read before the close, which drops the current row. It is what brings the user back to the
    // same request after reopening; a null key leaves the cursor where the open put it.
    const QVariant chave = ccih->field(QStringLiteral("INDICE")).value();
    ccih->transaction()->commitWork();
    ccih->close();
    ccih->open();
    if (!chave.isNull())
        ccih->locate(QStringLiteral("INDICE"), chave);
}

// Loads the requests of one attendance, newest first. An insertion or edit still pending is
// discarded, not saved.
void TCCIH::Abre(int codigocps)
{
    if (ccih->state() == db::State::Edit || ccih->state() == db::State::Insert)
        ccih->cancel();
    ccih->close();
    // Puts the attendance filter back, since BotaoNomeClick may have left the query searching by
    // INDICE. The parameter is set after the line that names it.
    ccih->sql().setLine(1, QStringLiteral("WHERE CPS = :CPS"));
    ccih->param(QStringLiteral("CPS")).setValue(codigocps);
    ccih->open();
    PageControl1->setCurrentWidget(TabPadrao);
    MostraPaciente();
    RegistroMudou();
    DataSourceStateChange();
}

// Either shows an existing request or starts a new one filled from `pedido`. The numbers and the
// name are stored before Abre and append because MostraPaciente and DefaultsDeInclusao read them
// from the members. An empty name keeps the one already held.
void TCCIH::Prepara(const PedidoCCIH& pedido)
{
    NumeroPrescricao = pedido.prescricao;
    NumeroCPS = pedido.codigocps;
    if (!pedido.nomepac.isEmpty())
        NomePaciente = pedido.nomepac;
    Abre(pedido.codigocps);
    // An existing request is only located: it stays in browse, and nothing else from `pedido` is
    // applied to it.
    if (pedido.indice > 0) {
        ccih->locate(QStringLiteral("INDICE"), pedido.indice);
        return;
    }
    ccih->append();
    db::DataSet& r = *ccih;
    // Validating the code fills ANTIMICROBIANO with the registered name. This must come before the
    // next test, which uses the caller's text only when no name came from the product.
    if (pedido.produto > 0)
        r.field(QStringLiteral("CODIGOMED")).setValue(pedido.produto);
    if (r.field(QStringLiteral("ANTIMICROBIANO")).isNull())
        r.field(QStringLiteral("ANTIMICROBIANO")).setValue(pedido.antimicrobiano.left(60));
    r.field(QStringLiteral("CID1")).setValue(pedido.cid.left(4));
    r.field(QStringLiteral("NOMEPAC")).setValue(pedido.nomepac.left(100));
    // A caller without a valid start date gets the current moment.
    r.field(QStringLiteral("DATAINICIO")).setValue(pedido.datainicio.isValid() ? pedido.datainicio : Agora());
}

// Runs modally. Since closeEvent and reject do nothing, neither the window's close request nor Esc
// ends this call.
int TCCIH::Mostra()
{
    return ui::Modal::exec(*this);
}

// A further request for the same attendance, without a PedidoCCIH at hand: name and numbers come
// from the values Prepara stored, and the CID from the attendance open in CPS1. If none is open,
// the CID starts empty.
void TCCIH::IncluirClick()
{
    ccih->append();
    db::DataSet& r = *ccih;
    r.field(QStringLiteral("NOMEPAC")).setValue(NomePaciente.left(100));
    r.field(QStringLiteral("PRESCRICAO")).setValue(NumeroPrescricao);
    r.field(QStringLiteral("CPS")).setValue(NumeroCPS);
    db::DataSet* cps1 = dados_.CPS1;
    r.field(QStringLiteral("CID1"))
        .setValue(cps1 && cps1->active() && !cps1->isEmpty() ? cps1->field(QStringLiteral("A_CID")).asString().left(4)
                                                             : QString());
    r.field(QStringLiteral("DATAINICIO")).setValue(Agora());
}

void TCCIH::AlterarClick()
{
    if (ccih->active() && !ccih->isEmpty())
        ccih->edit();
}

void TCCIH::ExcluirClick()
{
    if (!ccih->active() || ccih->isEmpty())
        return;
    if (ui::Dialogs::message(ui::Confirmation, QStringLiteral("Excluir Registro?"), {ui::Button::Yes, ui::Button::No}) !=
        ui::Button::Yes)
        return;
    // Fires afterDelete, and so AposGravar, which commits at once. The question above is the last
    // chance to keep the row.
    ccih->remove();
}

void TCCIH::ConfirmarClick()
{
    db::DataSet& r = *ccih;
    if (r.state() != db::State::Edit && r.state() != db::State::Insert)
        return;
    // Brings in what is still only typed in the edit controls. It has to precede the checks below,
    // which read the fields and not the screen.
    ui::DataControl::updateRecords(r);
    for (const char* c : WS_UNIDADE::TextosObrigatorios) {
        db::Field& f = r.field(QString::fromLatin1(c));
        // A text of spaces alone, such as "  ", would count as filled. Cleared to null, it falls
        // under the required check at the post.
        if (!f.isNull() && f.asString().trimmed().isEmpty())
            f.clear();
    }
    const QDateTime fim = r.field(QStringLiteral("DATAFINAL")).asDateTime();
    // Only the dates count, and today is already too late: on 10/03, an end of 10/03 shows the
    // message and 11/03 does not.
    if (fim.isValid() && Agora().date() >= fim.date())
        ui::Dialogs::error(QStringLiteral("Verificar a Data final do tratamento menor/igual ao dia de hoje."));
    r.post();
    r.close();
    r.open();
}

void TCCIH::NaoConfirmarClick()
{
    if (ccih->state() == db::State::Edit || ccih->state() == db::State::Insert)
        ccih->cancel();
}

// Finds one request by its number, whatever attendance it belongs to. Giving up the question
// changes nothing; answering it discards a pending edit.
void TCCIH::BotaoNomeClick()
{
    const CodigoDigitado resposta = PerguntaCodigo();
    if (!resposta.respondido)
        return;
    if (ccih->state() == db::State::Edit || ccih->state() == db::State::Insert)
        ccih->cancel();
    ccih->close();
    // This filter stays in the SQL until the next Abre, so reopening after a save lists the same
    // single request.
    ccih->sql().setLine(1, QStringLiteral("WHERE INDICE = :INDICE"));
    ccih->param(QStringLiteral("INDICE")).setValue(resposta.codigo);
    ccih->open();
}

// Decides, each time the opinion tab is entered, whether the opinion can be typed. Other tabs are
// ignored.
void TCCIH::PageControl1Change()
{
    if (PageControl1->currentWidget() != TabParecer)
        return;
    // Unless the parameter is "S", the opinion is open to whoever uses the window, and neither the
    // edit state nor USERPARECER is touched.
    if (ParametroAparado("ValidarUsuarioParecer") != QLatin1String("S")) {
        MemoParecer->setDataReadOnly(false);
        return;
    }
    const QString infecto =
        db::scalar(*ccih->database(),
                   QStringLiteral("SELECT M.INFECTOLOGISTA FROM MEDICOS M INNER JOIN USUARIOS U ON "
                                  "(U.MEDICO=M.A_MEDICOS) WHERE U.CODIGO = :CODIGO"),
                   {{QStringLiteral("CODIGO"), codigoUsuario()}}, ccih->transaction())
            .toString()
            .trimmed();
    // With the parameter on, the user must be linked to a doctor marked "S" as infectologist, and
    // there must be a request to give an opinion on. A user with no linked doctor yields an empty
    // text and gets a read-only memo.
    if (infecto != QLatin1String("S") || !ccih->active() || ccih->isEmpty()) {
        MemoParecer->setDataReadOnly(true);
        return;
    }
    // The opinion belongs to the request under review: it is put in edit, never a new row.
    if (ccih->state() == db::State::Browse)
        ccih->edit();
    // Entering the tab is enough to put the row in edit and stamp the user. It stays that way
    // until confirmed or cancelled, with the navigation buttons disabled meanwhile.
    ccih->field(QStringLiteral("USERPARECER")).setValue(codigoUsuario());
    MemoParecer->setDataReadOnly(false);
}

// Picks a product for one slot, 0 being the main one. The row goes into edit before the search
// opens, so giving up the search still leaves it in edit.
void TCCIH::BuscaProduto(int slot)
{
    if (slot < 0 || slot > 4 || !ccih->active())
        return;
    TConsulta* consulta = Consulta ? Consulta : CriaConsulta();
    consulta->Label3->setText(QStringLiteral("MatMed2"));
    if (ccih->state() == db::State::Browse && !ccih->isEmpty())
        ccih->edit();
    if (consulta->ShowMatMed2() != 1)
        return;
    // The state is still Browse here when there was no row to edit; the choice is then dropped, as
    // is a product code of 0.
    const int produto = consulta->CodigoMM2();
    if (produto == 0 || ccih->state() == db::State::Browse)
        return;
    // Only the code is set; the field's validation looks up the name and fills the slot's text.
    ccih->field(QStringLiteral("CODIGOMED") + SufixoAntimicrobiano(slot)).setValue(produto);
}

// Works as BuscaProduto does, including leaving the row in edit when the search is given up. The
// code is cut to 4 characters, as at the other places that fill CID1.
void TCCIH::BuscaCID()
{
    if (!ccih->active())
        return;
    TConsultaCID* consulta = ConsultaCID ? ConsultaCID : CriaConsultaCID();
    consulta->usuario = QString::number(codigoUsuario());
    if (ccih->state() == db::State::Browse && !ccih->isEmpty())
        ccih->edit();
    if (consulta->ShowCid10() != 1 || ccih->state() == db::State::Browse)
        return;
    ccih->field(QStringLiteral("CID1")).setValue(consulta->CID10().left(4));
}

// The buttons follow the dataset's state: moving, including, changing and deleting need Browse,
// while confirming and cancelling need Edit or Insert. A row being changed must therefore be
// confirmed or cancelled before these buttons can move to another.
void TCCIH::DataSourceStateChange()
{
    const db::State s = ccih->state();
    const bool navegando = s == db::State::Browse;
    const bool editando = s == db::State::Edit || s == db::State::Insert;
    for (QPushButton* b : {Primeiro, Anterior, Proximo, Ultimo})
        b->setEnabled(navegando);
    // User code 1 has every right. Others need "S" in the matching column of Acesso; a closed or
    // empty Acesso, or a missing column, counts as no right.
    const bool mestre = codigoUsuario() == 1;
    const auto direito = [this, mestre](const char* coluna) {
        if (mestre)
            return true;
        db::DataSet* a = dados_.Acesso;
        if (!a || !a->active() || a->isEmpty())
            return false;
        db::Field* f = a->findField(QString::fromLatin1(coluna));
        return f && f->asString().trimmed() == QLatin1String("S");
    };
    Incluir->setEnabled(navegando && direito("INCLUIR"));
    Alterar->setEnabled(navegando && direito("ALTERAR"));
    Excluir->setEnabled(navegando && direito("EXCLUIR"));
    Confirmar->setEnabled(editando);
    NaoConfirmar->setEnabled(editando);
    Imprimir->setEnabled(navegando || s == db::State::Inactive);
    LabelEstado->setText(s == db::State::Insert  ? QStringLiteral("Incluindo...")
                         : s == db::State::Edit ? QStringLiteral("Editando...")
                                                : QStringLiteral("Navegando..."));
}

// Refreshes what is derived from the current row. Abre calls it directly, and the data source
// calls it when the whole record changes.
void TCCIH::RegistroMudou()
{
    const bool tem = ccih->active() && !ccih->isEmpty();
    GroupClearance->setVisible(tem && ccih->field(QStringLiteral("IRENAL")).asString() == QLatin1String("S"));
    AtualizaJustificativa();
    AtualizaClearance();
    // The images of the request on screen.
    if (BancoImagens1 && tem && ccih->state() == db::State::Browse) {
        const QString tipo = QStringLiteral("ccih") + ccih->field(QStringLiteral("INDICE")).asString();
        if (BancoImagens1->tipoAberto() != tipo)
            ui::guarded([this, tipo] { BancoImagens1->AbreImagens(tipo); });
    }
}

// The same group serves both uses. "T" titles it as a justification; anything else, including a
// use not chosen yet, titles it as the surgical procedure.
void TCCIH::AtualizaJustificativa()
{
    const bool terapeutico = ccih->active() && !ccih->isEmpty() &&
                             ccih->field(QStringLiteral("USOTERAPEUTICO")).asString() == QLatin1String("T");
    GroupJustificativa->setTitle(terapeutico ? QStringLiteral(" Justificativa ") : QStringLiteral(" Procedimento Cirurgia"));
}

// Birth date and sex come from the patient of the row's own CPS, not from the patient open in the
// main program, because BotaoNomeClick can bring up a request of another attendance.
void TCCIH::AtualizaClearance()
{
    if (!ccih->active() || ccih->isEmpty()) {
        LabelClearance->clear();
        return;
    }
    // The patient of the request's attendance.
    const int cps = ccih->field(QStringLiteral("CPS")).asInteger();
    db::Statement q(*ccih->database(), ccih->transaction());
    q.setSql(QStringLiteral("SELECT P.NASC, P.SEXO FROM CPS1 C INNER JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC) "
                            "WHERE C.CODIGOCPS = :C"));
    q.param(QStringLiteral("C")).setValue(cps);
    q.execute();
    QDate nasc;
    QString sexo;
    if (q.next()) {
        nasc = q.value(QStringLiteral("NASC")).toDate();
        sexo = q.value(QStringLiteral("SEXO")).toString();
    }
    const db::Field& peso = ccih->field(QStringLiteral("PESO"));
    const db::Field& creat = ccih->field(QStringLiteral("CREATININA1"));
    // Without weight or creatinine the text is empty. The date handed over is the request's DATA
    // rather than today's, so an old request is worked out with the same date whenever it is
    // opened.
    LabelClearance->setText(peso.isNull() || creat.isNull()
                                ? QString()
                                : TextoClearance(nasc, ccih->field(QStringLiteral("DATA")).asDateTime().date(),
                                                 peso.asFloat(), creat.asFloat(), sexo));
}

// Prefers the patient open in the main program. If there is none, the name given to Prepara is
// shown and birth date and sex stay empty.
void TCCIH::MostraPaciente()
{
    db::DataSet* pac = dados_.Paciente;
    const bool tem = pac && pac->active() && !pac->isEmpty();
    w_Paciente->setText(tem ? pac->field(QStringLiteral("A_NOME")).asString() : NomePaciente);
    w_Nasc->setText(tem ? pac->field(QStringLiteral("NASC")).asDate().toString(QStringLiteral("dd/MM/yyyy")) : QString());
    w_Sexo->setText(tem ? pac->field(QStringLiteral("SEXO")).asString() : QString());
}

bool TCCIH::eventFilter(QObject* watched, QEvent* event)
{
    // F1 in a code field opens the product search for the slot of the same index, and in Validade
    // the CID search. Returning true keeps the key from going any further.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        for (int i = 0; i < 5; ++i)
            if (watched == Codigo[i]) {
                ui::guarded([this, i] { BuscaProduto(i); });
                return true;
            }
        if (watched == Validade) {
            ui::guarded([this] { BuscaCID(); });
            return true;
        }
    }
    if (watched == DataInicio && ccih->active()) {
        // A double click on the start date puts a row in Browse into edit and sets today at
        // midnight. A single click does so only when the row is already being edited, so clicking
        // while browsing changes nothing. Both events still go on to the control through the base
        // filter.
        if (event->type() == QEvent::MouseButtonDblClick) {
            ui::guarded([this] {
                if (ccih->state() == db::State::Browse)
                    ccih->edit();
                ccih->field(QStringLiteral("DATAINICIO")).setValue(QDateTime(Agora().date(), QTime(0, 0)));
            });
        } else if (event->type() == QEvent::MouseButtonPress &&
                   (ccih->state() == db::State::Edit || ccih->state() == db::State::Insert)) {
            ui::guarded([this] { ccih->field(QStringLiteral("DATAINICIO")).setValue(QDateTime(Agora().date(), QTime(0, 0))); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TCCIH::closeEvent(QCloseEvent* event)
{
    // Printing ("Finalizar") is the way out.
    event->ignore();
}

void TCCIH::reject()
{
    // Esc does not leave either: the request is finished by printing it.
}
