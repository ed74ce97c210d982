// Page "Pactuação" of the catalogue: the agreed yearly quantities (PACTUACAO) of the fee
// table of the current catalogue row, with their buttons, rights and row rules.
#pragma once

#include <QWidget>
#include <memory>

#include "data/xAcessos.h"

class QComboBox;
class QMenu;
class TRelPactuacao;
class TDataSimples;
class TConsultaProc;
class QLabel;
class QPushButton;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBGrid;
}

class TPaginaPactuacao : public QWidget {
    Q_OBJECT
public:
    // `servicos`: the catalogue list whose current row gives the table; `estado`: the
    // state label of the list page; `direitos`: the user's rights on the catalogue.
    TPaginaPactuacao(db::DataSet& servicos, QLabel& estado, const DireitosPrograma& direitos, QWidget* parent = nullptr);

    // The page shown: the quotas of the current row's table, or the error when it has none.
    void Abre();
    void ExcluirClick();
    void EstadoMudou();
    // F1 on the column "Procedimento": the procedure lookup of the current table fills the
    // code and the service of the row.
    void ProcuraProcedimento();
    // The ellipsis of "Especialidade": the specialty lookup fills the row's specialty.
    void ProcuraEspecialidade();
    // The years of the list, 2008 to the next one.
    static QStringList Anos();
    // "Pactuação Anual": the yearly report for the year of ListaAno, previewed.
    void PactuacaoAnual();
    ~TPaginaPactuacao() override;

    // "Pactuação Semanal": the date dialog, captioned "Pactuação", shown modally; it runs
    // the weekly report through the hook LigaCatalogo assigns.
    void PactuacaoSemanal();

    // The host's plans that use the current table (parameter TABELA); the lookup shows the
    // prices of the first of them.
    db::DataSet* ConveniosDaTabela = nullptr;
    db::DataSet* Pactuacao = nullptr;
    db::DataSource* xPactuacao = nullptr;
    ui::DBGrid* DBGrid9 = nullptr;
    QPushButton *Btincluir = nullptr, *BtAlterar = nullptr, *BtConfirmar = nullptr, *BtNaoConfirmar = nullptr,
                *BtExcluir = nullptr, *BtImprimir1 = nullptr;
    QComboBox* ListaAno = nullptr;
    QMenu* PopupRelPactuacao = nullptr;
    std::unique_ptr<TRelPactuacao> RelPactuacao;   // made on first use and kept
    std::unique_ptr<TDataSimples> DataSimples;     // made on first use and kept

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void ligaRegras();
    void procuraServico();

    TConsultaProc* consultaProc_ = nullptr;   // made on first use and kept
    db::DataSet& servicos_;
    QLabel& estado_;
    const DireitosPrograma& direitos_;
};
