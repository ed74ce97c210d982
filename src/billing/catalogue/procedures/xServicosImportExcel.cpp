// Page "Importar Excel" of the catalogue: the spreadsheet import frame into SERVICOS.
#include <QDir>
#include <QLineEdit>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "billing/catalogue/imports/xFrImportExcel.h"
#include "billing/catalogue/procedures/xServicos.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"

// Prepares the import page each time it is shown: the shared fee table list is placed on the
// catalogue's current table, and the import frame is created on the first show and reused
// afterwards.
void TCad_Servicos::tsImportExcelShow()
{
    if (Dados->TabelaHon) {
        if (!Dados->TabelaHon->active())
            Dados->TabelaHon->open();
        Dados->TabelaHon->locate(QStringLiteral("NUMERO"), tabelaAtual());
    }
    if (!FrImportExcel) {
        // A folder set beforehand is kept; the default applies only when none was given.
        if (PastaImportacao.isEmpty())
            PastaImportacao = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                                  .filePath(QStringLiteral("importacao"));
        FrImportExcel = new TFrImportExcel(*Dados->conexoes().Fatura, PastaImportacao, tsImportExcel);
        auto* layout = new QVBoxLayout(tsImportExcel);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(FrImportExcel);
    }
    // Resets the field on every show, before the click that follows.
    FrImportExcel->x_Linhas->setText(QStringLiteral("5000"));
    FrImportExcel->SpeedButton4Click();
}
