// Page "Atualiza SUS", "Procedimentos": the preview of the SIGTAP procedure file, and
// "Criar Tabela", which makes a SUS fee table from it and then loads the reference tables
// of the same folder. Each reference load also runs by itself from the pop-up menu of
// "Importar Arquivo".
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>

#include "billing/catalogue/procedures/xServicos.h"
#include "billing/catalogue/imports/xSigtapCampos.h"
#include "billing/catalogue/imports/xSigtapCargas.h"
#include "billing/catalogue/imports/xSigtapTabela.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {

// Previews the SIGTAP files in a grid and loads them into the database. The user picks a file, but
// just its folder matters: the names read from there are fixed by the job. A procedure preview
// enables the creation of a fee table, which writes header and procedures in one unit and leaves
// the new number in TabelaServIns for the reference loads that follow. The loads share one
// connection and transaction, the grid and the progress bar. They return their outcome as a value,
// and the caller decides between rollback and report.
db::Database& bancoSIGTAP() { return *Dados->conexoes().Fatura; }
// The same transaction goes to the load functions and to the units of work, so that a rollback in
// the caller also undoes what a load has written.
db::Transaction& transacaoSIGTAP() { return *Dados->conexoes().TransFatura; }

// The window stays drawn while a long file loads: the bar moves, input waits.
void mostraProgressoSIGTAP(QProgressBar* barra, int posicao)
{
    barra->setValue(posicao);
    // Done at positions 200, 400 and so on, since handling events for each line would slow the
    // load. Leaving user input out keeps a second click from starting another load inside this
    // one.
    if (posicao % 200 == 0)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void preencheGradeSIGTAP(QTableWidget* g, const QStringList& titulos, const QList<QStringList>& linhas)
{
    // Repainting is held back until the grid is full, which matters with thousands of cells.
    g->setUpdatesEnabled(false);
    // Also deletes the old items; the new ones below belong to the grid once set.
    g->clear();
    g->setColumnCount(int(titulos.size()));
    // Row 0 carries the titles, so 3 lines need 4 rows and line r goes to row r + 1.
    g->setRowCount(int(linhas.size()) + 1);
    for (int c = 0; c < titulos.size(); ++c)
        g->setItem(0, c, new QTableWidgetItem(titulos[c]));
    for (int r = 0; r < linhas.size(); ++r)
        for (int c = 0; c < linhas[r].size(); ++c)
            g->setItem(r + 1, c, new QTableWidgetItem(linhas[r][c]));
    g->setUpdatesEnabled(true);
}

// A missing file reads as its name followed by ": 0 incluídos; falhou na leitura: arquivo não
// encontrado", so a text in falha must read on after "falhou na".
QString resumoDaCarga(const sigtap::ResultadoCarga& r)
{
    QString t = r.arquivo + QStringLiteral(": ") + QString::number(r.incluidas) + QStringLiteral(" incluídos");
    if (!r.falha.isEmpty())
        t += QStringLiteral("; falhou na ") + r.falha;
    return t;
}

}  // namespace

// Builds the page and connects its buttons. SpeedButton8, btnProcessar and the page widget itself
// are used but not made here, so they must exist before this runs.
void TCad_Servicos::criaProcedimentosSUS()
{
    auto* l = new QGridLayout(tabProcedimento);
    // Returns the same widget it was given, typed as QWidget, which is why the casts back to the
    // created type are valid.
    auto nome = [](QWidget* w, const char* n) {
        w->setObjectName(QString::fromLatin1(n));
        return w;
    };
    l->addWidget(new QLabel(QStringLiteral("Arquivo"), tabProcedimento), 0, 0);
    edArquivo = static_cast<QLineEdit*>(nome(new QLineEdit(tabProcedimento), "edArquivo"));
    l->addWidget(edArquivo, 0, 1, 1, 2);
    SpeedButton5 = static_cast<QPushButton*>(nome(new QPushButton(QStringLiteral("..."), tabProcedimento), "SpeedButton5"));
    l->addWidget(SpeedButton5, 0, 3);
    btnImportar = static_cast<QPushButton*>(
        nome(new QPushButton(QStringLiteral("Importar Arquivo"), tabProcedimento), "btnImportar"));
    l->addWidget(btnImportar, 0, 4);

    l->addWidget(new QLabel(QStringLiteral("Nome da Tabela"), tabProcedimento), 1, 0);
    edTabela = static_cast<QLineEdit*>(nome(new QLineEdit(tabProcedimento), "edTabela"));
    edTabela->setMaxLength(40);
    l->addWidget(edTabela, 1, 1);
    l->addWidget(new QLabel(QStringLiteral("Tabela de Origem"), tabProcedimento), 1, 2);
    DBLookupComboBox3 = static_cast<ui::DBLookupComboBox*>(nome(new ui::DBLookupComboBox(tabProcedimento), "DBLookupComboBox3"));
    // NUMERO is the key and DESCRICAO the text shown; CriaTabelaSIGTAP takes the key as the number
    // of the source table.
    DBLookupComboBox3->setList(xTabelas, QStringLiteral("NUMERO"), QStringLiteral("DESCRICAO"));
    l->addWidget(DBLookupComboBox3, 1, 3);
    btnCriaTabela = static_cast<QPushButton*>(
        nome(new QPushButton(QStringLiteral("Criar Tabela"), tabProcedimento), "btnCriaTabela"));
    // Stays off until a procedure file has been previewed by btnImportarClick.
    btnCriaTabela->setEnabled(false);
    l->addWidget(btnCriaTabela, 1, 4);
    lbStatusImport = static_cast<QLabel*>(nome(new QLabel(tabProcedimento), "lbStatusImport"));
    lbStatusImport->setVisible(false);
    l->addWidget(lbStatusImport, 2, 0, 1, 3);
    Progresso = static_cast<QProgressBar*>(nome(new QProgressBar(tabProcedimento), "Progresso"));
    l->addWidget(Progresso, 2, 3, 1, 2);

    // The upper-case edit: what is typed is kept in capitals.
    connect(edTabela, &QLineEdit::textEdited, this, [this](const QString& t) {
        // setText moves the cursor to the end, so typing in the middle of the name would jump
        // without this. It does not emit textEdited, so the handler does not call itself.
        const int cursor = edTabela->cursorPosition();
        edTabela->setText(t.toUpper());
        edTabela->setCursorPosition(cursor);
    });

    MenuImportar = new QMenu(btnImportar);
    MenuImportar->setObjectName(QStringLiteral("MenuImportar"));
    // A heading with no action connected to it.
    MenuImportar->addAction(QStringLiteral("Importacao de ..."));
    const std::pair<const char*, sigtap::Tabela> itens[] = {
        {"Grupo", sigtap::Tabela::Grupo},
        {"SubGrupo", sigtap::Tabela::SubGrupo},
        {"Procedimento Registro", sigtap::Tabela::ProcedimentoRegistro},
        {"CBO", sigtap::Tabela::Ocupacao},
        {"CBO x Procedimento", sigtap::Tabela::ProcedimentoOcupacao},
        {"Forma de Organização", sigtap::Tabela::FormaOrganizacao},
    };
    for (const auto& [legenda, tabela] : itens) {
        QAction* a = MenuImportar->addAction(QString::fromUtf8(legenda));
        // A plain copy for the lambda, because a structured binding cannot be captured in C++17.
        const sigtap::Tabela t = tabela;
        connect(a, &QAction::triggered, this, ui::guard([this, t] { ImportaDoMenu(t); }));
    }
    btnImportar->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the point relative to the button, while popup expects screen coordinates.
    connect(btnImportar, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { MenuImportar->popup(btnImportar->mapToGlobal(p)); });

    ui::connect(SpeedButton5, &QPushButton::clicked, this, [this] { SpeedButton5Click(); });
    // Both pages share the handlers, which look at the current tab to know which path field and
    // file are meant.
    ui::connect(SpeedButton8, &QPushButton::clicked, this, [this] { SpeedButton5Click(); });
    ui::connect(btnImportar, &QPushButton::clicked, this, [this] { btnImportarClick(); });
    ui::connect(btnProcessar, &QPushButton::clicked, this, [this] { btnImportarClick(); });
    ui::connect(btnCriaTabela, &QPushButton::clicked, this, [this] { btnCriaTabelaClick(); });
    // A chooser set beforehand is kept, so the file can be supplied without opening the dialog.
    if (!odArquivo)
        odArquivo = [this] {
            return QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("*.txt"));
        };
}

void TCad_Servicos::exigeAlteracao() const
{
    // Only the right to change counts here; unlike the checks on the rows, there is no exception
    // for super users.
    if (!direitos_.alterar)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Você não tem permissão para Alterar!"));
}

// The folder of the path on the current tab: "/dados/sus/tb_procedimento.txt" gives "/dados/sus".
// It is worked out again at each call, so the tab and the path must stay put during a run of
// loads.
QString TCad_Servicos::pastaSIGTAP() const
{
    const bool compatibilidade = PageControlArquivo->currentWidget() == tabCompatibilidade;
    return QFileInfo(compatibilidade ? edArquivoCompatibilidade->text() : edArquivo->text()).absolutePath();
}

void TCad_Servicos::SpeedButton5Click()
{
    // A cancelled dialog gives an empty text, which clears the path; the import then reports that
    // the file was not found.
    const QString arquivo = odArquivo ? odArquivo() : QString();
    if (PageControlArquivo->currentWidget() == tabCompatibilidade)
        edArquivoCompatibilidade->setText(arquivo);
    else
        edArquivo->setText(arquivo);
}

// Reads the file into the grid and writes nothing to the database. The chosen file must exist, but
// what is read is the fixed name for the current tab in that folder, which can be another file.
void TCad_Servicos::btnImportarClick()
{
    // Forgets the table of an earlier creation, so that a later load from the menu is not given
    // its number.
    TabelaServIns = 0;
    const bool compatibilidade = PageControlArquivo->currentWidget() == tabCompatibilidade;
    const QString escolhido = compatibilidade ? edArquivoCompatibilidade->text() : edArquivo->text();
    if (escolhido.isEmpty() || !QFileInfo(escolhido).isFile()) {
        ui::Dialogs::message(ui::Error,
                             compatibilidade ? QStringLiteral("Arquivo de processamento não encontrado")
                                             : QStringLiteral("Arquivo de importação não encontrado"),
                             {ui::Button::Ok}, ui::Button::None, QStringLiteral("Arquivo não existe"));
        return;
    }
    const QString nome = compatibilidade ? QStringLiteral("rl_procedimento_compativel.txt")
                                         : QStringLiteral("tb_procedimento.txt");
    QStringList linhas;
    if (!sigtap::LeLinhas(QDir(pastaSIGTAP()).filePath(nome), linhas))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Arquivo não encontrado: ") + nome);
    Progresso->setMinimum(0);
    // The bar is set to i + 2 for line i: with 10 lines it runs from 2 to 11, and 11 is also the
    // maximum.
    Progresso->setMaximum(int(linhas.size()) + 1);
    Progresso->setValue(0);
    QList<QStringList> grade;
    grade.reserve(linhas.size());
    for (int i = 0; i < linhas.size(); ++i) {
        grade << (compatibilidade ? sigtap::LinhaCompatibilidade(linhas[i]) : sigtap::LinhaProcedimento(linhas[i]));
        mostraProgressoSIGTAP(Progresso, i + 2);
    }
    preencheGradeSIGTAP(sgTabela, compatibilidade ? sigtap::TitulosCompatibilidade() : sigtap::TitulosProcedimento(),
                  grade);
    if (compatibilidade) {
        ui::Dialogs::message(ui::Information, QStringLiteral("Processamento realizada com sucesso"), {ui::Button::Ok},
                             ui::Button::None, QStringLiteral("Final do processamento"));
        return;
    }
    ui::Dialogs::message(ui::Information, QStringLiteral("Importação realizada com sucesso"), {ui::Button::Ok},
                         ui::Button::None, QStringLiteral("Final da Importação"));
    // Reached for procedures alone, as the compatibility preview has returned above.
    btnCriaTabela->setEnabled(true);
}

// Shows one reference file in the grid and then loads it. No message is shown and nothing is
// rolled back here, because one caller handles a single load and the other collects several
// results into one report.
sigtap::ResultadoCarga TCad_Servicos::ImportaTabelaSIGTAP(sigtap::Tabela tabela)
{
    const QString nome = sigtap::NomeArquivo(tabela);
    lbStatusImport->setText(QStringLiteral("Arquivo: ") + nome);
    QStringList linhas;
    // A missing file is returned as a failure with 0 rows, so a run over several files can go on
    // to the next one.
    if (!sigtap::LeLinhas(QDir(pastaSIGTAP()).filePath(nome), linhas))
        return {nome, 0, QStringLiteral("leitura: arquivo não encontrado")};
    Progresso->setMinimum(0);
    Progresso->setMaximum(int(linhas.size()) + 1);
    Progresso->setValue(0);
    QList<QStringList> grade;
    grade.reserve(linhas.size());
    for (const QString& l : linhas)
        grade << sigtap::LinhaTela(tabela, l);
    preencheGradeSIGTAP(sgTabela, sigtap::Titulos(tabela), grade);
    // TabelaServIns is the number of the table just created, or 0 when there is none.
    return sigtap::Carrega(tabela, linhas, bancoSIGTAP(), transacaoSIGTAP(), TabelaServIns,
                           [this](int j) { mostraProgressoSIGTAP(Progresso, j + 2); });
}

void TCad_Servicos::ImportaDoMenu(sigtap::Tabela tabela)
{
    exigeAlteracao();
    // Clearing and loading again are one unit: a load that fails puts the old rows back.
    db::UnitOfWork unidade(transacaoSIGTAP());
    // This table alone can be added to: answering no empties it first. The delete belongs to the
    // unit opened above, so a failed load also brings the old rows back.
    if (tabela == sigtap::Tabela::ProcedimentoRegistro &&
        !ui::Dialogs::ask(QStringLiteral("Deseja Manter Registro anteriores?"))) {
        db::exec(bancoSIGTAP(), QStringLiteral("delete from RL_PROCEDIMENTO_REGISTRO"), {}, &transacaoSIGTAP());
    }
    const sigtap::ResultadoCarga r = ImportaTabelaSIGTAP(tabela);
    if (!r.falha.isEmpty()) {
        // Rolled back before the message, so the transaction does not stay open while the user
        // reads it.
        unidade.rollback();
        ui::Dialogs::error(QStringLiteral("Importação não concluída.\r") + resumoDaCarga(r));
        return;
    }
    unidade.commit();
}

// True when the table was created and committed. The questions and checks come before the unit of
// work opens, so a refusal there leaves nothing to undo.
bool TCad_Servicos::CriaTabelaSIGTAP()
{
    const QString nome = edTabela->text();
    if (nome.isEmpty()) {
        ui::Dialogs::message(ui::Error, QStringLiteral("Primeiro digite o nome da tabela a ser criada"),
                             {ui::Button::Ok}, ui::Button::None, QStringLiteral("Nome não digitado"));
        edTabela->setFocus();
        return false;
    }
    if (ui::Dialogs::message(ui::Confirmation, QStringLiteral("Deseja realmente criar a tabela ") + nome +
                                                   QStringLiteral("?"),
                             {ui::Button::Yes, ui::Button::No}, ui::Button::Yes,
                             QStringLiteral("Confirmação de criação")) != ui::Button::Yes)
        return false;
    const QVariant existente =
        db::scalar(bancoSIGTAP(), QStringLiteral("select first 1 DESCRICAO from TABELAHON where DESCRICAO = :DESCRICAO"),
                   {{QStringLiteral("DESCRICAO"), nome}}, &transacaoSIGTAP());
    // A null result means that the name is free; the name is compared exactly as typed, in the
    // capitals the edit produces.
    if (!existente.isNull() && !existente.toString().trimmed().isEmpty()) {
        ui::Dialogs::message(ui::Error,
                             QStringLiteral("A tabela ") + nome + QStringLiteral(" já existe \rFavor definir um novo nome"),
                             {ui::Button::Ok}, ui::Button::None, QStringLiteral("Nome duplicado"));
        return false;
    }
    const QVariant origem = DBLookupComboBox3->keyValue();
    if (origem.isNull()) {
        ui::Dialogs::error(QStringLiteral("Selecione a Tabela de Origem"));
        return false;
    }
    // Another table needs a new preview first, and this also holds when the load below fails.
    btnCriaTabela->setEnabled(false);

    // The header and every procedure of the new table are written together or not at all.
    db::UnitOfWork unidade(transacaoSIGTAP());
    const int numero =
        sigtap::CriaTabelaHon(bancoSIGTAP(), transacaoSIGTAP(), origem.toInt(), nome, Dados->UsuarioLogado());
    lbStatusImport->setText(QStringLiteral("Arquivo: tb_procedimento.txt"));
    QStringList linhas;
    if (sigtap::LeLinhas(QDir(pastaSIGTAP()).filePath(QStringLiteral("tb_procedimento.txt")), linhas)) {
        // Set before the load, because the reference loads started by btnCriaTabelaClick need the
        // number afterwards.
        TabelaServIns = numero;
        Progresso->setMinimum(0);
        // An empty file would otherwise make the maximum -1.
        Progresso->setMaximum(std::max(0, int(linhas.size()) - 1));
        Progresso->setValue(0);
        try {
            sigtap::CarregaProcedimentos(bancoSIGTAP(), transacaoSIGTAP(), numero, origem.toInt(), linhas,
                                         [this](int i) { mostraProgressoSIGTAP(Progresso, i + 1); });
        } catch (const sigtap::ProcedimentoRecusado& e) {
            // Takes the header back together with the procedures written so far, so the name is
            // free for another try. The number is reset as well, since it no longer points to a
            // table.
            unidade.rollback();
            TabelaServIns = 0;
            ui::Dialogs::error(QStringLiteral("Houve um problema na importacao do procedimento: ") + e.procedimento);
            return false;
        }
    }
    // Committed before the screen is refreshed and the new table is chosen.
    unidade.commit();
    FormActivate();
    EscolheTabela(numero);
    return true;
}

// Creates the table first and then runs the reference loads in their set order. By then the table
// is committed, so a reference load that fails does not remove it; it turns the final message into
// a warning.
void TCad_Servicos::btnCriaTabelaClick()
{
    exigeAlteracao();
    lbStatusImport->clear();
    lbStatusImport->setVisible(true);
    // Clears and hides the status on every way out, including a cancelled creation or an
    // exception.
    auto esconde = qScopeGuard([this] {
        lbStatusImport->clear();
        lbStatusImport->setVisible(false);
    });
    if (!CriaTabelaSIGTAP())
        return;
    QStringList linhas;
    bool falhou = false;
    for (sigtap::Tabela t : sigtap::OrdemDasCargas()) {
        const sigtap::ResultadoCarga r = ImportaTabelaSIGTAP(t);
        // Stays true after the first failure, while the remaining files are still loaded and each
        // one gets its line in the report.
        falhou = falhou || !r.falha.isEmpty();
        linhas << resumoDaCarga(r);
    }
    const QString detalhe = linhas.join(QStringLiteral("\r"));
    if (falhou)
        ui::Dialogs::message(ui::Warning, QStringLiteral("Importação concluída com falhas\r") + detalhe,
                             {ui::Button::Ok}, ui::Button::None, QStringLiteral("Final da importação"));
    else
        ui::Dialogs::message(ui::Information, QStringLiteral("Processo de importação concluido\r") + detalhe,
                             {ui::Button::Ok}, ui::Button::None, QStringLiteral("Final da importação"));
}
