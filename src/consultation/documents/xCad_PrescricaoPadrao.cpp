/*
 * Lists the rows of PRESCRICAOMODELO and lets them be edited directly in the grid of the entry
 * form it derives from. The constructor binds the data set to the base form and installs the data
 * set callbacks that demand certain fields and stamp who wrote a row; the set itself is opened
 * later. Mostra() fetches the kept window, and FormActivate() then applies the rights and reloads
 * the rows.
 */
#include "consultation/documents/xCad_PrescricaoPadrao.h"

#include <QDateTime>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>

#include "printing/xCabecalhoModelos.h"
#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/KeptSubWindow.h"

TCad_PrescricaoPadrao::TCad_PrescricaoPadrao(QWidget* parent) : ui::EntryForm(parent)
{
    setWindowTitle(QStringLiteral("Prescrição Modelo"));
    const auto& c = Dados->conexoes();
    PrescricaoModelo = new db::DataSet(c.Fatura, c.TransFatura, this);
    PrescricaoModelo->setObjectName(QStringLiteral("PrescricaoModelo"));
    PrescricaoModelo->sql().setLines({QStringLiteral("select * from PRESCRICAOMODELO"), QStringLiteral("order by INDICE")});
    PrescricaoModelo->setUpdateTable(QStringLiteral("PRESCRICAOMODELO"), QStringLiteral("INDICE"));
    PrescricaoModelo->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_PRESCRICAOMODELO"));
    XPrescricaoModelo = new db::DataSource(PrescricaoModelo, this);
    setDataSource(XPrescricaoModelo);
    setKeyFields(QStringLiteral("INDICE"));
    // With the tab bar hidden the user cannot change tabs, so the code has to choose the visible
    // one, as include() does.
    PageControl->tabBar()->hide();

    Grid->setEditingEnabled(true);
    Grid->addColumn(QStringLiteral("INDICE"), QStringLiteral("Indice"), 60).readOnly = true;
    Grid->addColumn(QStringLiteral("PRESCRICAO"), QStringLiteral("Prescrição"), 80);
    Grid->addColumn(QStringLiteral("A_MEDICOS"), QStringLiteral("Profissional"), 80);
    Grid->addColumn(QStringLiteral("TITULO"), QStringLiteral("Titulos"), 260);
    Grid->addColumn(QStringLiteral("AMB"), QStringLiteral("Eletivo"), 50);
    Grid->addColumn(QStringLiteral("EME"), QStringLiteral("Emerg."), 50);
    Grid->addColumn(QStringLiteral("INTER"), QStringLiteral("Inter."), 50);
    Grid->addColumn(QStringLiteral("USER1"), QStringLiteral("User"), 50).readOnly = true;
    // Odd rows in light blue.
    Grid->setCellStyle([](int linha, int, ui::CellStyle& estilo) {
        // Rows arrive counted from 0: linha 0 gives 1 % 2 == 1 and is coloured, linha 1 gives 2 %
        // 2 == 0 and keeps its background.
        if ((linha + 1) % 2 == 1)
            estilo.background = QColor(0xBF, 0xE4, 0xF2);
    });
    Grid->onDblClick = nullptr;
    CarregaBotoesNavegacao(Primeiro, Anterior, Proximo, Ultimo, Incluir, Alterar, Excluir, Confirmar, NaoConfirmar);

    // Runs at each open, so the required marks are set again after FormActivate() closes and
    // reopens the set.
    PrescricaoModelo->afterOpen = [](db::DataSet& ds) {
        for (const char* campo : {"PRESCRICAO", "A_MEDICOS", "TITULO"})
            ds.field(QString::fromLatin1(campo)).required = true;
    };
    // A new row is stamped in USER1, DATA1, IP and VERSAO; a later edit writes USER2, DATA2, IP1
    // and VERSAO1 instead, so the creation stamp survives. The address is cut to 16 characters and
    // the version to 25.
    PrescricaoModelo->afterInsert = [](db::DataSet& ds) {
        ds.field(QStringLiteral("USER1")).setValue(Dados->UsuarioLogado());
        ds.field(QStringLiteral("DATA1")).setValue(QDateTime::currentDateTime());
        ds.field(QStringLiteral("IP")).setValue(IPLocal.left(16));
        ds.field(QStringLiteral("VERSAO")).setValue(VersaoPrograma.left(25));
    };
    PrescricaoModelo->afterEdit = [](db::DataSet& ds) {
        ds.field(QStringLiteral("USER2")).setValue(Dados->UsuarioLogado());
        ds.field(QStringLiteral("DATA2")).setValue(QDateTime::currentDateTime());
        ds.field(QStringLiteral("IP1")).setValue(IPLocal.left(16));
        ds.field(QStringLiteral("VERSAO1")).setValue(VersaoPrograma.left(25));
    };
}

TCad_PrescricaoPadrao::~TCad_PrescricaoPadrao()
{
    ui::KeptSubWindow<TCad_PrescricaoPadrao>::of().forget(this);
}

TCad_PrescricaoPadrao* TCad_PrescricaoPadrao::Instancia()
{
    return ui::KeptSubWindow<TCad_PrescricaoPadrao>::of().form;
}

void TCad_PrescricaoPadrao::Mostra(QMdiArea& area)
{
    auto& kept = ui::KeptSubWindow<TCad_PrescricaoPadrao>::of();
    kept.ensure(area, [] { return new TCad_PrescricaoPadrao; });
    TCad_PrescricaoPadrao* janela = kept.form;
    janela->janela_ = kept.window;
    janela->FormActivate();
    if (janela->janela_)
        janela->janela_->showMaximized();
}

void TCad_PrescricaoPadrao::FormActivate()
{
    const modelosdoc::Direitos d = modelosdoc::DireitosDoProgramaAtual();
    setRights(d.incluir, d.alterar, d.excluir);
    // Unlike a plain open, closing first makes the query run again, so rows changed elsewhere show
    // up each time the window is shown.
    PrescricaoModelo->close();
    PrescricaoModelo->open();
}

void TCad_PrescricaoPadrao::include()
{
    // The base class starts the insertion; the list tab is then brought forward and focused
    // because the new row is typed in the grid.
    ui::EntryForm::include();
    PageControl->setCurrentWidget(TabLista);
    Grid->setFocus();
}
