/*
 * Entry form for OPME authorizations, kept as a single window that Abre creates or brings back.
 * The edits are bound to the OPME data set, whose new-record and before-post handlers fill in the
 * user, times, patient and professional. The patient, CID and date actions put a browsed record
 * into edit mode before they write to it, and leave posting to the form's buttons. Printing works
 * on the stored record, so it is enabled only while browsing. CODIGOPAC, set by Abre, is the
 * patient that new records start with.
 */
#include "inpatient/surgery/x_opmeplans.h"

#include <QCheckBox>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "core/xRotinasGrade.h"
#include "data/consulta/pickers/xConsultaCID.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "inpatient/surgery/xAutorizacaoMat.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "registry/xConsultaListaPac.h"

namespace {
namespace WS_UNIDADE {

// A QPointer becomes null by itself when the form is deleted, by Destroi or by its parent, so no
// stale address remains. Being a function-local static, it is created at first use.
QPointer<TOPMEPLANSERV>& instancia()
{
    static QPointer<TOPMEPLANSERV> f;
    return f;
}

bool editando(const db::DataSet& ds)
{
    return ds.state() == db::State::Insert || ds.state() == db::State::Edit;
}

}  // namespace WS_UNIDADE
}  // namespace

TOPMEPLANSERV::TOPMEPLANSERV(QWidget* parent) : ui::EntryForm(parent)
{
    setObjectName(QStringLiteral("OPMEPLANSERV"));
    setWindowTitle(QStringLiteral("OPMEPLANSERV"));
    setWindowFlag(Qt::Window);
    db::Database* banco = Dados ? Dados->conexoes().Fatura : nullptr;
    db::Transaction* tr = Dados ? Dados->conexoes().TransFatura : nullptr;
    OPME = std::make_unique<db::DataSet>(banco, tr);
    OPME->sql().setLines({QStringLiteral("SELECT * FROM OPMEP"), QStringLiteral("ORDER BY INDICE"), QStringLiteral("DESC")});
    OPME->setUpdateTable(QStringLiteral("OPMEP"), QStringLiteral("INDICE"));
    // INDICE is the key and comes from the generator GEN_OPMEP, which is why its edit is
    // read-only.
    OPME->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_OPMEP"));
    OPME->onNewRecord = [this](db::DataSet& ds) { OPMENewRecord(ds); };
    OPME->beforePost = [this](db::DataSet& ds) { OPMEBeforePost(ds); };
    xOPME = std::make_unique<db::DataSource>(OPME.get());
    usuario = std::make_unique<db::DataSet>(banco, tr);
    // Both joins are INNER, so a user with no linked professional, or whose professional has no
    // specialty, yields no row. OPMENewRecord handles that case.
    usuario->sql().setLines({QStringLiteral("SELECT MEDICOS.A_NOME, MEDICOS.A_CREMEB, ESPECIALIDADE.NOME FROM USUARIOS"),
                             QStringLiteral("INNER JOIN MEDICOS ON (MEDICOS.A_MEDICOS = USUARIOS.MEDICO)"),
                             QStringLiteral("INNER JOIN ESPECIALIDADE ON MEDICOS.ESPECIAL = ESPECIALIDADE.CODESP"),
                             QStringLiteral("WHERE USUARIOS.CODIGO = :CODIGO")});
    setDataSource(xOPME.get());
    setKeyFields(QStringLiteral("INDICE"));
    newestFirst = true;

    Grid->addColumn(QStringLiteral("INDICE"), QStringLiteral("Código"), 60);
    Grid->addColumn(QStringLiteral("NOMEPAC"), QStringLiteral("Paciente"), 240);
    Grid->addColumn(QStringLiteral("PROCEDIMENTO"), QStringLiteral("Procedimento"), 200);
    Grid->addColumn(QStringLiteral("DATACIRURGIA"), QStringLiteral("Data Cir"), 90);
    Grid->setGridReadOnly(true);

    auto* g = new QGridLayout(TabCadastro);
    db::DataSource* f = xOPME.get();
    // Makes an edit bound to a column of OPME. Read-only here concerns typing by the user; code
    // can still set the field through the data set.
    const auto campo = [this, f](const char* nome, int largura, bool somenteLeitura = false) {
        auto* e = new ui::DBEdit(f, QString::fromLatin1(nome), TabCadastro);
        e->setMinimumWidth(largura);
        e->setReadOnly(somenteLeitura);
        return e;
    };
    const auto rotulo = [this](const QString& texto) { return new QLabel(texto, TabCadastro); };
    int linha = 0;
    w_Indice = campo("INDICE", 60, true);
    g->addWidget(rotulo(QStringLiteral("Código")), linha, 0);
    g->addWidget(w_Indice, linha, 1);
    ++linha;
    // Code and name are not typed: they come from the patient list, which opens with F1 or a
    // double click on this edit. The event filter catches both.
    w_CodigoPac = campo("CODIGOPAC", 70, true);
    w_CodigoPac->setToolTip(QStringLiteral("Digite F1"));
    w_CodigoPac->installEventFilter(this);
    w_NomePac = campo("NOMEPAC", 300, true);
    g->addWidget(rotulo(QStringLiteral("Paciente:")), linha, 0);
    g->addWidget(w_CodigoPac, linha, 1);
    g->addWidget(w_NomePac, linha, 2, 1, 4);
    ++linha;
    w_CodAmb = campo("CODAMB", 90);
    w_CodAmb->setEditMask(QStringLiteral("99.99.999-9;0;_"));
    w_Procedimento = campo("PROCEDIMENTO", 240);
    w_Cid = campo("CID", 60, true);
    // The CID edit is read-only, so this button is the way to choose its value.
    BuscaCid = new QPushButton(QStringLiteral("..."), TabCadastro);
    BuscaCid->setToolTip(QStringLiteral("Busca CID"));
    g->addWidget(rotulo(QStringLiteral("Cód AMB:")), linha, 0);
    g->addWidget(w_CodAmb, linha, 1);
    g->addWidget(rotulo(QStringLiteral("Procedimento:")), linha, 2);
    g->addWidget(w_Procedimento, linha, 3);
    g->addWidget(rotulo(QStringLiteral("CID:")), linha, 4);
    g->addWidget(w_Cid, linha, 5);
    g->addWidget(BuscaCid, linha, 6);
    ++linha;
    w_Convenio = campo("CONVENIO", 200);
    w_Matricula = campo("MATRICULA", 150);
    g->addWidget(rotulo(QStringLiteral("Convênio:")), linha, 0);
    g->addWidget(w_Convenio, linha, 1, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Matricula:")), linha, 3);
    g->addWidget(w_Matricula, linha, 4, 1, 2);
    ++linha;
    w_DataCirurgia = campo("DATACIRURGIA", 90);
    w_DataCirurgia->setEditMask(QStringLiteral("!99/99/9999;1;_"));
    LimpaData = new QPushButton(QStringLiteral("X"), TabCadastro);
    LimpaData->setToolTip(QStringLiteral("Limpar a Alta"));
    w_Senha = campo("SENHA", 150);
    g->addWidget(rotulo(QStringLiteral("Data Cir:")), linha, 0);
    g->addWidget(w_DataCirurgia, linha, 1);
    g->addWidget(LimpaData, linha, 2);
    g->addWidget(rotulo(QStringLiteral("Senha:")), linha, 3);
    g->addWidget(w_Senha, linha, 4, 1, 2);
    ++linha;
    w_Contato = campo("CONTATO", 200);
    w_Telefone = campo("TELEFONE", 110);
    w_Telefone->setEditMask(QStringLiteral("(999) 9999-9999;0;_"));
    g->addWidget(rotulo(QStringLiteral("Contato:")), linha, 0);
    g->addWidget(w_Contato, linha, 1, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Telefone:")), linha, 3);
    g->addWidget(w_Telefone, linha, 4, 1, 2);
    ++linha;
    // Captions, column names and widths are three parallel lists in the same order; a new item
    // column needs an entry in each, and the loop limits of 5 must follow.
    const char* const titulos[] = {"QTD", "Descrição / Material", "Marca", "Código ANVISA", "Valor Unitário RS"};
    for (int c = 0; c < 5; ++c)
        g->addWidget(rotulo(QString::fromUtf8(titulos[c])), linha, c + 1);
    ++linha;
    const char* const colunas[] = {"QTD", "DESCRICAO", "MARCA", "ANVISA", "UNITARIO"};
    const int larguras[] = {40, 240, 120, 120, 90};
    // Ten item rows of five columns make 50 edits, all bound to the same OPME record: the items
    // are numbered columns of it, not rows of a detail table. ColunaLinhaOpme gives the column
    // name for the row index 0 to 9.
    for (int i = 0; i < 10; ++i, ++linha)
        for (int c = 0; c < 5; ++c) {
            auto* e = new ui::DBEdit(f, ColunaLinhaOpme(colunas[c], i), TabCadastro);
            e->setMinimumWidth(larguras[c]);
            g->addWidget(e, linha, c + 1);
        }
    w_Margem = campo("MARGEMCOMERCIAL", 60);
    g->addWidget(rotulo(QStringLiteral("Margem Comercial")), linha, 3);
    g->addWidget(w_Margem, linha, 4);
    g->addWidget(rotulo(QStringLiteral("%")), linha, 5);
    ++linha;
    w_Fornecedor = campo("FORNECEDOR", 240);
    w_TelefoneFornec = campo("TELEFONEFORNEC", 110);
    w_TelefoneFornec->setEditMask(QStringLiteral("(999) 9999-9999;0;_"));
    g->addWidget(rotulo(QStringLiteral("Fornecedor:")), linha, 0);
    g->addWidget(w_Fornecedor, linha, 1, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Telefone:")), linha, 3);
    g->addWidget(w_TelefoneFornec, linha, 4, 1, 2);

    Imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    Imprimir->setObjectName(QStringLiteral("Imprimir"));
    DiretoImpressora = new QCheckBox(this);
    DiretoImpressora->setToolTip(QStringLiteral("Direto p/ Impressora"));
    buttonBar()->addWidget(Imprimir);
    buttonBar()->addWidget(DiretoImpressora);
    CarregaBotoesNavegacao(Primeiro, Anterior, Proximo, Ultimo, Incluir, Alterar, Excluir, Confirmar, NaoConfirmar);

    ui::connect(BuscaCid, &QPushButton::clicked, this, &TOPMEPLANSERV::BuscaCidClick);
    ui::connect(LimpaData, &QPushButton::clicked, this, &TOPMEPLANSERV::LimpaDataClick);
    ui::connect(Imprimir, &QPushButton::clicked, this, &TOPMEPLANSERV::ImprimirClick);

    // Rights are read before the final updateButtons, which needs podeIncluir_ to decide on the
    // print button.
    LeDireitos();
    OPME->open();
    // The parameter must be set before the query opens. User 0 stands in when Dados is null.
    usuario->param(QStringLiteral("CODIGO")).setValue(Dados ? Dados->UsuarioLogado() : 0);
    usuario->open();
    updateButtons();
}

TOPMEPLANSERV::~TOPMEPLANSERV()
{
    // An insert or edit still pending when the form goes away is dropped, not saved, and this
    // happens while the data set still exists.
    if (OPME && OPME->active() && WS_UNIDADE::editando(*OPME))
        OPME->cancel();
}

// Returns null when the form is not open; unlike Abre, it does not create one.
TOPMEPLANSERV* TOPMEPLANSERV::Instancia()
{
    return WS_UNIDADE::instancia().data();
}

TOPMEPLANSERV& TOPMEPLANSERV::Abre(QWidget* dono, int codigopac)
{
    auto& f = WS_UNIDADE::instancia();
    // The owner passed in matters only when the form is created. An existing form reads the rights
    // again, since they may differ from those at its creation; a new one has just read them in its
    // constructor.
    if (!f)
        f = new TOPMEPLANSERV(dono);
    else
        f->LeDireitos();
    // Applies to records inserted from now on; the record on screen is not changed or searched
    // for.
    f->CODIGOPAC = codigopac;
    f->updateButtons();
    f->show();
    f->raise();
    return *f;
}

void TOPMEPLANSERV::Destroi()
{
    // Deleting a null pointer does nothing, so the call is also valid when no form is open.
    delete WS_UNIDADE::instancia().data();
}

void TOPMEPLANSERV::LeDireitos()
{
    const DireitosPrograma d = DireitosDoAcessoAtual();
    // The include right is kept apart from setRights because the print button depends on it too.
    podeIncluir_ = d.incluir;
    setRights(d.incluir, d.alterar, d.excluir);
}

void TOPMEPLANSERV::updateButtons()
{
    ui::EntryForm::updateButtons();
    // The print follows the include right.
    if (Imprimir)
        Imprimir->setEnabled(OPME && OPME->state() == db::State::Browse && !OPME->isEmpty() && podeIncluir_);
}

// Fills a new record with its defaults. The order matters: CODIGOPAC has to be in the record
// before CopiaPaciente, which reads it from there to find the patient.
void TOPMEPLANSERV::OPMENewRecord(db::DataSet& ds)
{
    if (CODIGOPAC > 0)
        ds.field(QStringLiteral("CODIGOPAC")).setValue(CODIGOPAC);
    ds.field(QStringLiteral("DATASINC1")).setValue(QDateTime::currentDateTime());
    ds.field(QStringLiteral("USER1")).setValue(Dados ? Dados->UsuarioLogado() : 0);
    // The professional's name is cut to 80 characters, and the field is left alone when Vendedor
    // is closed or empty.
    if (Dados && Dados->Vendedor && Dados->Vendedor->active() && !Dados->Vendedor->isEmpty())
        ds.field(QStringLiteral("MEDICO")).setValue(Dados->Vendedor->field(QStringLiteral("A_NOME")).asString().left(80));
    if (CODIGOPAC > 0)
        CopiaPaciente();
    // The professional's council number as it stands now.
    usuario->reopen();
    // A user without a professional row keeps the defaults set so far; specialty and council
    // number stay unset.
    if (usuario->isEmpty())
        return;
    ds.field(QStringLiteral("ESPECIALIDADE")).setValue(usuario->field(QStringLiteral("NOME")).asString().left(50));
    const QString conselho = usuario->field(QStringLiteral("A_CREMEB")).asString().trimmed();
    if (!conselho.isEmpty())
        ds.field(QStringLiteral("CREMEB")).setValue(conselho);
}

// Stamps who saved the record. USER1 is the creator and USER2, with DATASINC2, the last one to
// change it.
void TOPMEPLANSERV::OPMEBeforePost(db::DataSet& ds)
{
    const int usuarioLogado = Dados ? Dados->UsuarioLogado() : 0;
    // A record without a creator takes the current user as such. The return means that this save,
    // even of an edited record, does not also stamp USER2; the next edit will.
    if (ds.field(QStringLiteral("USER1")).isNull()) {
        ds.field(QStringLiteral("USER1")).setValue(usuarioLogado);
        return;
    }
    // An insert already has USER1 and DATASINC1 from OPMENewRecord, so only edits are stamped
    // here.
    if (ds.state() == db::State::Edit) {
        ds.field(QStringLiteral("USER2")).setValue(usuarioLogado);
        ds.field(QStringLiteral("DATASINC2")).setValue(QDateTime::currentDateTime());
    }
}

void TOPMEPLANSERV::ListaPacientes()
{
    TConsultaListaPac* lista = CriaConsultaListaPac(this);
    lista->TeclaInicial.clear();
    lista->btnCadastrar->setVisible(true);
    lista->btnIncluirNome->setVisible(true);
    // A result other than 1 means no patient was chosen, and the record is left untouched, without
    // entering edit mode.
    if (lista->ShowPaciente() != 1)
        return;
    // While browsing, the current record is put into edit mode, as fields can only be set then; an
    // empty table has no record to edit. During an insert or edit the choice goes into the record
    // already open.
    if (OPME->state() == db::State::Browse) {
        if (OPME->isEmpty())
            return;
        OPME->edit();
    }
    // Set first, because CopiaPaciente looks the patient up by this field.
    OPME->field(QStringLiteral("CODIGOPAC")).setValue(int(lista->CodigoPacNo()));
    CopiaPaciente();
}

// Copies name, registration and health plan into the record as text, so a later change to the
// patient does not alter an authorization already written. Outside insert or edit it does nothing.
void TOPMEPLANSERV::CopiaPaciente()
{
    if (!WS_UNIDADE::editando(*OPME) || !Dados)
        return;
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    // The LEFT JOIN still finds a patient who has no health plan; only the plan name is then
    // blank.
    q.setSql(QStringLiteral("SELECT PACIENTE.A_NOME, PACIENTE.MATRICULA, CONVENIO.A_NOME AS NOMECONVENIO FROM PACIENTE "
                            "LEFT JOIN CONVENIO ON (CONVENIO.CONVENIO = PACIENTE.CONVENIO) "
                            "WHERE PACIENTE.CODIGOPAC = :CODIGOPAC"));
    q.param(QStringLiteral("CODIGOPAC")).setValue(OPME->field(QStringLiteral("CODIGOPAC")).asInteger());
    q.execute();
    const bool achou = q.next();
    // When no patient is found the lambda returns empty text, so the three fields are cleared
    // instead of keeping the previous patient's data. Longer values are cut: a name of 120
    // characters is stored as its first 100.
    const auto texto = [&](int coluna, int tamanho) {
        return achou ? q.value(coluna).toString().trimmed().left(tamanho) : QString();
    };
    OPME->field(QStringLiteral("NOMEPAC")).setValue(texto(0, 100));
    OPME->field(QStringLiteral("MATRICULA")).setValue(texto(1, 30));
    OPME->field(QStringLiteral("CONVENIO")).setValue(texto(2, 50));
    if (achou)
        q.close();
}

void TOPMEPLANSERV::BuscaCidClick()
{
    if (!OPME->active() || (OPME->state() == db::State::Browse && OPME->isEmpty()))
        return;
    // Edit mode starts before the search opens, so leaving the search without a choice keeps the
    // record in edit mode with its CID unchanged.
    if (OPME->state() == db::State::Browse)
        OPME->edit();
    TConsultaCID* consulta = CriaConsultaCID();
    consulta->usuario = QString::number(Dados ? Dados->UsuarioLogado() : 0);
    // The code is cut to five characters, which is enough for a code with its subdivision, such as
    // "M54.5".
    if (consulta->ShowCid10() == 1)
        OPME->field(QStringLiteral("CID")).setValue(consulta->CID10().trimmed().left(5));
}

void TOPMEPLANSERV::LimpaDataClick()
{
    if (!OPME->active() || (OPME->state() == db::State::Browse && OPME->isEmpty()))
        return;
    if (OPME->state() == db::State::Browse)
        OPME->edit();
    // An empty QVariant stores null, so the record has no surgery date at all; nothing is posted
    // until the user confirms.
    OPME->field(QStringLiteral("DATACIRURGIA")).setValue(QVariant());
}

void TOPMEPLANSERV::ImprimirClick()
{
    // Repeats the button's own condition for callers that invoke the method directly, so the
    // rights and browse checks still hold.
    if (!Imprimir->isEnabled())
        return;
    // The report is built at the first print and reused afterwards; Prepara selects the
    // authorization by its INDICE each time.
    if (!AutorizacaoMat)
        AutorizacaoMat = std::make_unique<TAutorizacaoMat>();
    AutorizacaoMat->Prepara(OPME->field(QStringLiteral("INDICE")).asInteger());
    // With somentePreparar set, the pages are prepared without being printed or previewed.
    if (somentePreparar)
        AutorizacaoMat->Relatorio.prepare();
    else
        AutorizacaoMat->Mostra(DiretoImpressora->isChecked());
}

bool TOPMEPLANSERV::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == w_CodigoPac) {
        const bool f1 = e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1;
        if (f1 || e->type() == QEvent::MouseButtonDblClick) {
            // The list runs inside ui::guarded because an exception must not escape from an event
            // filter into Qt's event loop.
            ui::guarded([this] { ListaPacientes(); });
            // True ends the handling of the event here, so the edit does not also react to the key
            // or the double click; other events go on to the base form.
            return true;
        }
    }
    return ui::EntryForm::eventFilter(objeto, e);
}
