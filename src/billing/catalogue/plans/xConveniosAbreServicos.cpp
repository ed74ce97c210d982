// The plan's ways into the service registry: the popup of the header's fee-table fields
// and the double click on a currency range, both opening it on the chosen table.
#include "billing/catalogue/plans/xConvenios.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "billing/catalogue/procedures/xServicos.h"
#include "billing/convenios/xDadosConvenios.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "data/xGanchosPrincipal.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"

// Builds two ways to the same place: a popup whose entries read a table number from the current
// plan, and a double click that reads it from the current currency range. Both end in
// AbreServicosNaTabela, and both do nothing while their dataset is closed or empty. The number is
// read at the moment of the click, so it follows the row then shown. AbreServicosNaTabela opens
// the registry only when the form sits in an MDI area and the access check passes.
void TCad_Convenios::criaAbreServicos()
{
    MenuTabelasServicos = new QMenu(this);
    MenuTabelasServicos->setObjectName(QStringLiteral("MenuTabelasServicos"));
    const std::pair<const char*, const char*> entradas[] = {{"Tabela de Honorários", "TABHON"},
                                                            {"Tabela de Taxas", "TABTAXA"}};
    for (const auto& [legenda, coluna] : entradas) {
        QAction* a = MenuTabelasServicos->addAction(QString::fromUtf8(legenda));
        connect(a, &QAction::triggered, this, [this, coluna = QString::fromLatin1(coluna)] {
            ui::guarded([&] {
                if (Convenio->active() && !Convenio->isEmpty())
                    AbreServicosNaTabela(Convenio->field(coluna).asInteger());
            });
        });
    }
    for (const char* coluna : {"TABHON", "TABTAXA", "TABCBHPM"}) {
        QWidget* w = controle(QString::fromLatin1(coluna));
        if (!w)
            continue;
        // Qt emits customContextMenuRequested only under this policy; otherwise the field would
        // show its own menu.
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& p) { MenuTabelasServicos->popup(w->mapToGlobal(p)); });
    }
    GridTabelas->onDblClick = [this](ui::DBGrid&) {
        db::DataSet& faixas = *DadosConvenios->Tabelas;
        if (faixas.active() && !faixas.isEmpty())
            AbreServicosNaTabela(faixas.field(QStringLiteral("TABHON")).asInteger());
    };
}

void TCad_Convenios::AbreServicosNaTabela(int tabela)
{
    auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = janela ? janela->mdiArea() : nullptr;
    if (!area)
        return;
    // The main window's caption and the check of its catalogue entry.
    QString titulo = MostraAreaCadastroServicos() ? MostraAreaCadastroServicos()() : QString();
    // The caption is also what the access check below receives, so it must not stay empty.
    if (titulo.isEmpty())
        titulo = QStringLiteral("Cadastro de Serviços");
    // Checked before the registry or its table is opened, so a refusal changes nothing on screen.
    if (!VerificaAcesso(titulo, 0, 5, -1, QStringLiteral("F")))
        return;
    TCad_Servicos& servicos = TCad_Servicos::Abre(*area);
    // The table must be open before locate can search it.
    if (!Dados->TabelaHon->active())
        Dados->TabelaHon->open();
    Dados->TabelaHon->locate(QStringLiteral("NUMERO"), tabela);
    servicos.EscolheTabela(tabela);
    servicos.w_Tabela->setFocus();
    servicos.PageControl1->setCurrentIndex(0);
    servicos.DBGrid1->setFocus();
}
