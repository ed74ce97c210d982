/*
 * Runs the window where the admission notes of one attendance are written, signed and printed.
 * Abre keeps a single window and calls Carrega, which opens the notes of CodigoCPS in Admissao;
 * the controls edit the current row through XAdmissao. The commands include, change and remove
 * consult the admission rules before passing on to EntryForm, and saving runs through beforePost,
 * where Valida can refuse the note. After a save, confirm may copy the CID and the procedure to
 * the attendance. Imprime and AssinaA3 work on the note the dataset stands on.
 */
#include "inpatient/admission/xCad_AdmissaoM.h"

#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/xParametros.h"
#include "data/xAssinaturaEletronica.h"
#include "data/xBancoImagensQuadro.h"
#include "data/xDados.h"
#include "data/xGanchosPrincipal.h"
#include "inpatient/admission/xRegrasAdmissao.h"
#include "inpatient/admission/xRelAdmissaoMedica.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Picture.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScrollBody.h"

namespace {
namespace WS_UNIDADE {

// Returned by reference so that Abre can store the window and the destructor can clear it through
// the same variable.
TCad_Admissao*& instancia()
{
    static TCad_Admissao* janela = nullptr;
    return janela;
}

// Empty when Vendedor is missing, closed or without rows, so callers need no test of their own.
QString nomeLogado()
{
    return Dados && Dados->Vendedor && Dados->Vendedor->active() && !Dados->Vendedor->isEmpty()
               ? Dados->Vendedor->field(QStringLiteral("A_NOME")).asString()
               : QString();
}

}  // namespace WS_UNIDADE
}  // namespace

TCad_Admissao::TCad_Admissao(QWidget* parent) : ui::EntryForm(parent)
{
    setWindowTitle(QStringLiteral("Admissão Médica"));
    // Works on the shared Fatura connection and its TransFatura transaction, the one confirm
    // commits after copying to the attendance.
    Admissao = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    Admissao->setParent(this);
    Admissao->setObjectName(QStringLiteral("Admissao"));
    // The joined CODIGOPAC, SEXO and DATASAIDA are there for display and printing. Because the
    // joins are inner, a note whose attendance has no patient row is not listed. The order by
    // INDICE is what lets last() land on the note with the highest number.
    Admissao->sql().setLines({QStringLiteral("SELECT A.*, P.CODIGOPAC, P.SEXO, C.DATASAIDA FROM ADMISSAOMEDICA A"),
                              QStringLiteral("INNER JOIN CPS1 C ON (C.CODIGOCPS = A.CODIGOCPS)"),
                              QStringLiteral("INNER JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC)"),
                              QStringLiteral("WHERE A.CODIGOCPS = :CODIGOCPS"), QStringLiteral("ORDER BY A.INDICE")});
    // Names the one table that edits are written to; columns brought in by the joins belong to
    // other tables. INDICE identifies the row and is drawn from the generator set on the next
    // line.
    Admissao->setUpdateTable(QStringLiteral("ADMISSAOMEDICA"), QStringLiteral("INDICE"));
    Admissao->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_ADMISSAOMEDICA"));
    XAdmissao = new db::DataSource(Admissao, this);
    setDataSource(XAdmissao);
    setKeyFields(QStringLiteral("INDICE"));
    cancelQuestion = QStringLiteral("Deseja Cancelar o Registro");
    Grid->addColumn(QStringLiteral("INDICE"), QStringLiteral("Indice"), 60);
    Grid->addColumn(QStringLiteral("CODIGOCPS"), QStringLiteral("Atendimento"), 80);
    Grid->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 120);
    Grid->addColumn(QStringLiteral("DATASAIDA"), QStringLiteral("Data Saida"), 90);

    // The record is taller than the main window's area: it scrolls above the form's commands.
    auto* v = new QVBoxLayout(ui::scrollBody(TabCadastro));
    auto* topo = new QGridLayout;
    v->addLayout(topo);
    // Places a caption and its editor side by side, so a logical column takes two grid columns:
    // col 1 uses grid columns 2 and 3. The editor is also entered in Campos under its database
    // column, where include finds the control to focus.
    const auto edita = [&](QGridLayout* g, int linha, int col, const char* rotulo, const char* coluna) {
        g->addWidget(new QLabel(QString::fromUtf8(rotulo)), linha, col * 2);
        auto* e = new ui::DBEdit(XAdmissao, QString::fromLatin1(coluna));
        g->addWidget(e, linha, col * 2 + 1);
        Campos.insert(QString::fromLatin1(coluna), e);
        return e;
    };
    // Neither of these two is typed: the number comes from the generator and include fills in the
    // professional's name.
    edita(topo, 0, 0, "Número", "INDICE")->setReadOnly(true);
    edita(topo, 0, 1, "Profissional", "MEDICOASSIST")->setReadOnly(true);
    edita(topo, 0, 2, "Data", "DATA");
    QWidget* principal = edita(topo, 1, 0, "Código Principal", "PRINCIPAL");
    QWidget* cid = edita(topo, 1, 1, "CID", "CID");
    CriaBuscas(principal, cid);
    // The two editors of this row take grid columns 0 to 3, which leaves 4 and 5 for the search
    // controls.
    topo->addWidget(BuscaPrincipal, 1, 4);
    topo->addWidget(BuscaCID, 1, 5);
    // itens and valores pair up by position: the caption is shown and the value at the same index
    // is stored.
    const auto radio = [&](const char* titulo, const char* coluna, const QStringList& itens, const QStringList& valores) {
        auto* r = new ui::DBRadioGroup(QString::fromUtf8(titulo));
        r->setItems(itens, valores);
        r->bind(XAdmissao, QString::fromLatin1(coluna));
        Campos.insert(QString::fromLatin1(coluna), r);
        return r;
    };
    // The codes follow the order of the captions, so an option must be inserted in both lists at
    // the same place. After "9" come "0" for "Enfermaria/Apart." and "A" for "Residência".
    topo->addWidget(radio(" Origem ", "ORIGEM",
                          {QStringLiteral("Unidade Inter."), QStringLiteral("Centro Cirúrgico"),
                           QStringLiteral("Transf. de Hosp."), QStringLiteral("Home-Care"), QStringLiteral("Emergencia"),
                           QStringLiteral("UTI Geral"), QStringLiteral("UTI Neuro"), QStringLiteral("Semi Geral"),
                           QStringLiteral("Semi Neuro"), QStringLiteral("Enfermaria/Apart."),
                           QStringLiteral("Residência")},
                          {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "A"}),
                    2, 0, 1, 3);
    // Its codes are independent of those of ORIGEM: "2" means "UTI Geral" here but "Centro
    // Cirúrgico" there. Code that reads the two columns cannot share one table.
    topo->addWidget(radio(" Encaminhado para ", "DESTINO",
                          {QStringLiteral("C. Cirúrgico"), QStringLiteral("UTI Geral"), QStringLiteral("UTI Neuro"),
                           QStringLiteral("Semi Geral"), QStringLiteral("Semi Neuro"), QStringLiteral("Enferm./Apart."),
                           QStringLiteral("UTI Neonatal"), QStringLiteral("UI Neonatal"),
                           QStringLiteral("UTI Pediatrico")},
                          {"1", "2", "3", "4", "5", "6", "7", "8", "9"}),
                    2, 3, 1, 3);

    Fichas = new QTabWidget;
    v->addWidget(Fichas);
    // Uses two rows, caption above editor, across 8 grid columns, the width of four caption and
    // editor pairs. linha is taken by reference and moves on by two, so the next control starts
    // below.
    const auto memo = [&](QGridLayout* g, int& linha, const char* titulo, const char* coluna) {
        g->addWidget(new QLabel(QString::fromUtf8(titulo)), linha++, 0, 1, 8);
        auto* m = new ui::DBMemo(XAdmissao, QString::fromLatin1(coluna));
        g->addWidget(m, linha++, 0, 1, 8);
        Campos.insert(QString::fromLatin1(coluna), m);
    };
    // A check box carries its own caption and takes one grid cell, unlike edita, which takes two.
    const auto caixa = [&](QGridLayout* g, int linha, int col, const char* titulo, const char* coluna) {
        auto* c = new ui::DBCheckBox(QString::fromUtf8(titulo), XAdmissao, QString::fromLatin1(coluna));
        g->addWidget(c, linha, col);
        Campos.insert(QString::fromLatin1(coluna), c);
    };
    {
        auto* pagina = new QWidget;
        auto* g = new QGridLayout(pagina);
        int linha = 0;
        memo(g, linha, "Motivo da Admissão", "MOTIVO");
        memo(g, linha, "História da Admissão", "HISTORICO");
        g->addWidget(new QLabel(QStringLiteral("Antecedentes Médicos")), linha++, 0, 1, 8);
        const char* const antecedentes[][2] = {
            {"HAS", "HAS"},         {"DM", "DM"},         {"Cardiopatia", "CARDIOPATIA"}, {"Pnemopatia", "PNEUMOPATIA"},
            {"Nefropatia", "NEFROPATIA"}, {"Asma", "ASMA"}, {"Cirurgias", "CIRURGIAS"},   {"Tabagismo", "TABAGISMO"},
            {"Etilismo", "ETILISMO"}, {"Alergia", "ALERGIA"}};
        int col = 0;
        // Five boxes to a row. The grid is at row 5 here, so the ten boxes fill rows 5 and 6 and
        // linha ends at 7, free for the next editor. With a count that is not a multiple of five,
        // linha would stay on the part-filled row and the editors below would land on it.
        for (const auto& a : antecedentes) {
            caixa(g, linha, col % 5, a[0], a[1]);
            if (++col % 5 == 0)
                ++linha;
        }
        // A free-text column of its own, apart from the CIRURGIAS check box above.
        edita(g, linha++, 0, "Cirurgias", "CIRURGIAS_ANTEC");
        edita(g, linha++, 0, "Neoplasia", "NEOPLASIA_ANTEC");
        edita(g, linha++, 0, "Outros", "OUTROS_ANTEC");
        memo(g, linha, "Medicações em Uso", "USOMEDICACAO");
        memo(g, linha, "Principais resultados de Provas Diagnósticas (Resultados de Exames Relacionados)", "RPD");
        Fichas->addTab(pagina, QStringLiteral("Histórico/Motivo-F7"));
    }
    {
        auto* pagina = new QWidget;
        auto* g = new QGridLayout(pagina);
        int linha = 0;
        edita(g, linha, 0, "FC:", "FC");
        edita(g, linha, 1, "FR:", "FR");
        edita(g, linha, 2, "TA:", "TA");
        // Only the last editor of a row advances linha; the ones before it pass the same row
        // number.
        edita(g, linha++, 3, "PAM", "PAM");
        edita(g, linha, 0, "T:", "TEMPE");
        edita(g, linha, 1, "Sat.O2:", "SAT");
        edita(g, linha++, 2, "HGT:", "PVC");
        edita(g, linha++, 0, "Padrão Respiratório:", "PDRESP");
        edita(g, linha++, 0, "Aparelho Respiratório:", "AP_RESP");
        edita(g, linha++, 0, "Abdome:", "ABDOME");
        edita(g, linha++, 0, "Extremidades:", "EXTREMIDADES");
        edita(g, linha, 0, "Glasgow", "S_GLASGOW");
        edita(g, linha, 1, "RV", "S_RV");
        edita(g, linha, 2, "RM", "S_RM");
        edita(g, linha++, 3, "RO", "S_RO");
        edita(g, linha++, 0, "Outros:", "OUTROSEXAM");
        memo(g, linha, "Observação", "OBSERVACAO_EXAME");
        Fichas->addTab(pagina, QStringLiteral("Exame Físico-F8"));
    }
    {
        auto* pagina = new QWidget;
        auto* g = new QGridLayout(pagina);
        int linha = 0;
        memo(g, linha, "Suspeitas Diagnósticas", "SUSPEITADIAG");
        memo(g, linha, "Plano Diagnóstico", "PLANODIAG");
        memo(g, linha, "Plano Terapêutico", "PLANOTERAP");
        memo(g, linha, "Pendências (Não sai na impressão)", "PENDENCIA");
        Fichas->addTab(pagina, QStringLiteral("Plano/Condição-F9"));
    }
    CriaAlergias();
    // Added after the first three pages because F7 to F9 select tabs by index 0 to 2; a page
    // inserted before them would shift the keys.
    Fichas->addTab(TabAlergias, QStringLiteral("Alergias"));
    Imagens = BancoImagensQuadro::Cria(nullptr);
    Fichas->addTab(Imagens, QStringLiteral("Imagens"));
    PintaAbas();
    // Connected once the tabs are in place, so adding them loads nothing. Allergies and images are
    // fetched only when their tab is opened.
    connect(Fichas, &QTabWidget::currentChanged, this, [this](int i) {
        if (Fichas->widget(i) == TabAlergias)
            AbreAlergias();
        if (Fichas->widget(i) != Imagens)
            return;
        // Images cannot be opened while the note is still being inserted. Going back to tab 0
        // fires this signal again, but that page matches neither test, so it ends there.
        if (Admissao->state() == db::State::Insert) {
            ui::Dialogs::information(QStringLiteral("É necessário primeiro Gravar o Cadastro para acessar as imagens"));
            Fichas->setCurrentIndex(0);
            return;
        }
        AbreImagensDoAtendimento();
    });
    // Moving to another row refreshes the images or allergies only while their tab is in view;
    // otherwise opening the tab does it.
    Admissao->afterScroll = [this](db::DataSet&) {
        if (Fichas->currentWidget() == Imagens)
            AbreImagensDoAtendimento();
        else if (Fichas->currentWidget() == TabAlergias)
            AbreAlergias();
    };

    // F7 to F9 choose the first three tabs while the note is browsed.
    const Qt::Key teclas[] = {Qt::Key_F7, Qt::Key_F8, Qt::Key_F9};
    for (int i = 0; i < 3; ++i)
        connect(new QShortcut(QKeySequence(teclas[i]), this), &QShortcut::activated, this, [this, i] {
            if (Admissao->state() == db::State::Browse)
                Fichas->setCurrentIndex(i);
        });

    Imprimir = new QPushButton(QStringLiteral("Imprimir"));
    buttonBar()->addWidget(Imprimir);
    connect(Imprimir, &QPushButton::clicked, this, [this] { Imprime(); });
    AssinaturaA1 = new QPushButton(QStringLiteral("Assinatura - A1"));
    AssinaturaA3 = new QPushButton(QStringLiteral("Assinatura - A3"));
    buttonBar()->addWidget(AssinaturaA1);
    buttonBar()->addWidget(AssinaturaA3);
    connect(AssinaturaA1, &QPushButton::clicked, this, [this] { Imprime(); });
    connect(AssinaturaA3, &QPushButton::clicked, this, [this] { AssinaA3(); });
    AIH = new QPushButton(QStringLiteral("AIH"));
    AIH->setObjectName(QStringLiteral("AIH"));
    buttonBar()->addWidget(AIH);
    connect(AIH, &QPushButton::clicked, this, [this] { AIHClick(); });
    // One of the two: the cloud signature where the installation has its client id.
    QString clientId;
    // clientId stays empty unless the parameter supplies a value; one made only of blanks is
    // trimmed away and counts as missing.
    BuscaParametro(QStringLiteral("SafeID_client_id"), clientId);
    AssinaturaA3->setVisible(!clientId.trimmed().isEmpty());
    AssinaturaA1->setVisible(clientId.trimmed().isEmpty());

    // Required by the note, though older rows of other programs may lack them.
    Admissao->afterOpen = [](db::DataSet& ds) {
        // Repeated at each opening, since Carrega closes and reopens the dataset when the
        // attendance changes.
        for (const char* c : {"CODIGOCPS", "DATA", "CID"})
            ds.field(QString::fromLatin1(c)).required = true;
    };
    // The stamps: the author on entering edit, the last writer before each post.
    Admissao->afterEdit = [](db::DataSet& ds) {
        if (ds.field(QStringLiteral("USER1")).isNull())
            ds.field(QStringLiteral("USER1")).setValue(Dados->UsuarioLogado());
    };
    Admissao->beforePost = [this](db::DataSet& ds) {
        // Comes before the stamps, so that a refused note does not receive them.
        Valida(ds);
        if (ds.field(QStringLiteral("USER1")).isNull()) {
            ds.field(QStringLiteral("USER1")).setValue(Dados->UsuarioLogado());
            ds.field(QStringLiteral("DATASINC1")).setValue(QDateTime::currentDateTime());
        } else {
            ds.field(QStringLiteral("USER2")).setValue(Dados->UsuarioLogado());
            ds.field(QStringLiteral("DATASINC2")).setValue(QDateTime::currentDateTime());
        }
    };
    updateButtons();
}

TCad_Admissao::~TCad_Admissao()
{
    // Clears the shared pointer, so the next Abre makes a new window instead of using a destroyed
    // one.
    if (WS_UNIDADE::instancia() == this)
        WS_UNIDADE::instancia() = nullptr;
}

TCad_Admissao* TCad_Admissao::Instancia()
{
    return WS_UNIDADE::instancia();
}

// Returns true only when the window had to be made. A window already open is switched to the given
// attendance and brought up maximized.
bool TCad_Admissao::Abre(QMdiArea& area, int codigocps)
{
    TCad_Admissao*& janela = WS_UNIDADE::instancia();
    const bool nova = !janela;
    if (nova) {
        janela = new TCad_Admissao;
        janela->janela_ = area.addSubWindow(janela);
    }
    janela->Carrega(codigocps);
    if (janela->janela_)
        janela->janela_->showMaximized();
    return nova;
}

void TCad_Admissao::Carrega(int codigocps)
{
    // The query runs again only for another attendance or a closed dataset. Asking for the same
    // one keeps the rows already fetched and just moves to the last.
    if (CodigoCPS != codigocps || !Admissao->active()) {
        // Set before the dataset moves, because afterScroll may load the images, and they are
        // chosen by CodigoCPS.
        CodigoCPS = codigocps;
        Admissao->close();
        Admissao->param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
        Admissao->open();
    }
    Admissao->last();
    updateButtons();
}

void TCad_Admissao::AbreImagensDoAtendimento()
{
    // The frame stays empty and disabled until the image bank is installed.
    db::DataSet* imag = Imagens ? Imagens->Imag : nullptr;
    if (!imag || !imag->database())
        return;
    // Closed before its SQL changes. The new condition introduces both parameters, so they are set
    // after the line is replaced.
    imag->close();
    imag->sql().setLine(1, QStringLiteral("WHERE (tipo=:tipo) OR (tipo=:tipo1)"));
    // The number is appended to a fixed word: attendance 123 shows the images of type
    // "prontuario123" and "cps123".
    imag->param(QStringLiteral("tipo")).setValue(QStringLiteral("prontuario") + QString::number(CodigoCPS));
    imag->param(QStringLiteral("tipo1")).setValue(QStringLiteral("cps") + QString::number(CodigoCPS));
    imag->open();
}

void TCad_Admissao::Valida(db::DataSet& ds)
{
    // Read from the attendance's patient rather than from the note's own SEXO column, which
    // include leaves unfilled on a new row.
    const QString sexo =
        db::scalar(*ds.database(),
                   QStringLiteral("SELECT P.SEXO FROM CPS1 C INNER JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC) "
                                  "WHERE C.CODIGOCPS = :CODIGOCPS"),
                   {{QStringLiteral("CODIGOCPS"), ds.field(QStringLiteral("CODIGOCPS")).value()}})
            .toString();
    // The checks run in the order CID, principal procedure, medication in use. Each later one runs
    // only if those before it passed, so the user sees one refusal at a time.
    QString recusa = RecusaCidAdmissao(*ds.database(), ds.field(QStringLiteral("CID")).asString(), sexo);
    if (recusa.isEmpty())
        recusa = RecusaPrincipalAdmissao(*ds.database(), ds.field(QStringLiteral("PRINCIPAL")).asString());
    if (recusa.isEmpty())
        recusa = RecusaUsoMedicacao(ds.field(QStringLiteral("USOMEDICACAO")).asString());
    // The icon depends on how the message begins, so rewording a refusal that starts with "Cid-10"
    // would turn the error into a plain notice.
    if (!recusa.isEmpty())
        ui::Dialogs::refuse(recusa.startsWith(QLatin1String("Cid-10")) ? ui::Error : ui::Information, recusa);
}

void TCad_Admissao::include()
{
    db::Database& banco = *Admissao->database();
    // No return follows the refusal, so the rest of the method counts on refuse not coming back.
    // The same holds in RecusaSeNaoPode and its callers.
    const QString alta = RecusaIncluirAdmissao(banco, CodigoCPS);
    if (!alta.isEmpty())
        ui::Dialogs::refuse(ui::Information, alta);
    int existente = 0;
    // When a note already exists, the user is asked first; declining moves to the note whose
    // INDICE came back in existente, and nothing is added.
    const QString pergunta = PerguntaAdmissaoExistente(banco, CodigoCPS, &existente);
    if (!pergunta.isEmpty() && !ui::Dialogs::ask(pergunta)) {
        Admissao->locate(QStringLiteral("INDICE"), existente);
        return;
    }
    ui::EntryForm::include();
    // The values below may only be written to a new row, so the method stops if the base class did
    // not enter insertion.
    if (Admissao->state() != db::State::Insert)
        return;
    db::Statement st(banco);
    // The left join still returns the attendance's codes when its patient row is missing.
    st.setSql(QStringLiteral("SELECT C.A_CID, C.GRUPOSUS, C.PRINCIPAL, C.CODIGOPAC, P.SEXO FROM CPS1 C "
                             "LEFT JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC) WHERE C.CODIGOCPS = :CODIGOCPS"));
    st.param(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS);
    st.execute();
    db::DataSet& ds = *Admissao;
    ds.field(QStringLiteral("DATA")).setValue(QDateTime::currentDateTime());
    ds.field(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS);
    if (st.next()) {
        ds.field(QStringLiteral("CID")).setValue(st.value(QStringLiteral("A_CID")));
        // The note keeps group and procedure as one string: GRUPOSUS "12" and PRINCIPAL "345" give
        // "12345". A null part adds nothing.
        ds.field(QStringLiteral("PRINCIPAL"))
            .setValue(st.value(QStringLiteral("GRUPOSUS")).toString() + st.value(QStringLiteral("PRINCIPAL")).toString());
        st.close();
    }
    // Cut to 50 characters, so a longer name is stored shortened.
    ds.field(QStringLiteral("MEDICOASSIST")).setValue(WS_UNIDADE::nomeLogado().left(50));
    ds.field(QStringLiteral("USER1")).setValue(Dados->UsuarioLogado());
    // Focus goes to ORIGEM, which is not prefilled here, unlike the date and the professional.
    if (QWidget* w = Campos.value(QStringLiteral("ORIGEM")))
        w->setFocus();
}

// Hands the current note's attendance, author and signature hash to the rule, together with the
// logged user. `excluir` tells it whether the note is to be deleted or changed.
void TCad_Admissao::RecusaSeNaoPode(bool excluir)
{
    NotaAdmissao nota;
    nota.codigocps = Admissao->field(QStringLiteral("CODIGOCPS")).asInteger();
    nota.user1 = Admissao->field(QStringLiteral("USER1")).asInteger();
    nota.hash = Admissao->field(QStringLiteral("HASH")).asString();
    const QString recusa =
        RecusaMudarAdmissao(*Admissao->database(), nota, Dados->UsuarioLogado(), WS_UNIDADE::nomeLogado(),
                            excluir);
    // As in Valida, the start of the text selects the icon: "Admissão" gives a warning, other
    // refusals an information box.
    if (!recusa.isEmpty())
        ui::Dialogs::refuse(recusa.startsWith(QStringLiteral("Admissão")) ? ui::Warning : ui::Information, recusa);
}

void TCad_Admissao::change()
{
    if (!Admissao->active() || Admissao->isEmpty())
        return;
    // Checked before the base class starts editing, so a note that may not be changed never enters
    // the edit state from here.
    RecusaSeNaoPode(false);
    ui::EntryForm::change();
}

void TCad_Admissao::remove()
{
    if (!Admissao->active() || Admissao->isEmpty())
        return;
    // Passes true because this is a deletion; the base class is reached only after the rule has
    // had its say.
    RecusaSeNaoPode(true);
    ui::EntryForm::remove();
}

void TCad_Admissao::confirm()
{
    // State, CID and procedure are read before the base class saves, because the dataset has left
    // the insert or edit state once the row is posted.
    const bool nova = Admissao->state() == db::State::Insert;
    if (Admissao->state() != db::State::Edit && !nova)
        return;
    const QString cid = Admissao->field(QStringLiteral("CID")).asString();
    const QString principal = Admissao->field(QStringLiteral("PRINCIPAL")).asString();
    ui::EntryForm::confirm();
    // A SUS attendance without a principal procedure takes the note's.
    if (CopiaAdmissaoNoAtendimento(*Admissao->database(), Admissao->transaction(), CodigoCPS, cid, principal))
        Admissao->transaction()->commitWork();
    // A new note has drawn its INDICE from the generator, so the view goes to the end of the list,
    // which is ordered by that number.
    if (nova)
        Admissao->last();
}

void TCad_Admissao::cancel()
{
    ui::EntryForm::cancel();
}

void TCad_Admissao::AssinaA3()
{
    if (!Admissao->active() || Admissao->isEmpty() || Admissao->field(QStringLiteral("INDICE")).isNull()) {
        ui::Dialogs::information(QStringLiteral("Favor criar um admissão antes de assinar A3"));
        return;
    }
    // A HASH with anything but blanks marks the note as signed and ends the request before any
    // address is built.
    if (!Admissao->field(QStringLiteral("HASH")).asString().trimmed().isEmpty()) {
        ui::Dialogs::warning(QStringLiteral("Admissão médica já foi assinado digitalmente anteriormente"));
        return;
    }
    QString servidor, clientId;
    BuscaParametro(QStringLiteral("safeid_enderecoassinador"), servidor);
    BuscaParametro(QStringLiteral("SafeID_client_id"), clientId);
    const QUrl endereco = EnderecoAutorizacaoA3(servidor, clientId);
    // Needs both an address made from the two parameters and an installed function to open it. The
    // function is tested here because it is called below.
    if (endereco.isEmpty() || !AbreEnderecoWeb()) {
        ui::Dialogs::warning(QStringLiteral("Assinatura A3 não configurada"));
        return;
    }
    // The page does the rest; the signed state comes back only through HASH.
    AssinaturaA3->setEnabled(false);
    AbreEnderecoWeb()(endereco);
    AssinaturaA3->setEnabled(true);
}

void TCad_Admissao::Imprime()
{
    if (!Admissao->active() || Admissao->isEmpty() || Admissao->field(QStringLiteral("INDICE")).isNull()) {
        ui::Dialogs::information(QStringLiteral("Favor criar um admissão antes de imprimir"));
        return;
    }
    // Built at the first print and kept for later ones, so the number, the patient and the
    // signature have to be set again each time.
    if (!Relatorio)
        Relatorio = std::make_unique<TRelAdmissaoMedica>();
    Relatorio->indice = Admissao->field(QStringLiteral("INDICE")).asInteger();
    Relatorio->xCodigoPac = Admissao->field(QStringLiteral("CODIGOPAC")).asString();
    // The author's scanned initials, when there are some and the user wants them.
    const QImage rubrica = RubricaDoAutorAdmissao(Admissao->field(QStringLiteral("USER1")).asInteger());
    // The question appears only when an image of the initials exists, because the second operand
    // is not evaluated otherwise.
    Relatorio->Assinatura->enabled =
        !rubrica.isNull() &&
        ui::Dialogs::ask(QStringLiteral("Deseja adicionar a assinatura digitalizada do médico no prontuário?"));
    // An empty image replaces the one left by an earlier print when the initials are missing or
    // declined.
    Relatorio->Assinatura->image = Relatorio->Assinatura->enabled ? rubrica : QImage();
    Relatorio->Assinatura->stretch = false;
    // Nothing is shown when Prepara returns false.
    if (Relatorio->Prepara())
        report::previewDocument(Relatorio->document(), false);
}
