// The sheet form of a record group: one filled sheet per row of the group's answer table
// for the current attendance, built by the main window from the definitions (through
// FichaQuestionario), with the entry buttons, the copy of a sheet, its print, and for the
// master user the layout designer that moves the controls and writes their positions
// back to the questions.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/db/SqlText.h"
#include "data/xFichaQuestionario.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace db {
class DataSet;
class DataSource;
}  // namespace db
namespace ui {
class DBGrid;
}

class TFichas1 : public QWidget, public FichaQuestionario {
    Q_OBJECT
public:
    explicit TFichas1(QWidget* parent = nullptr);
    ~TFichas1() override;

    // FichaQuestionario
    QWidget* Formulario() override { return this; }
    QTabWidget* PageControl1() override { return PageControl1_; }
    QScrollArea* ScrollDados() override { return ScrollDados_; }
    db::DataSet& TabelaBanco() override { return *TabelaBanco_; }
    db::DataSource& DataSource() override { return *DataSource_; }
    db::DataSet& Respostas() override { return *Respostas_; }
    db::SqlText& ExecSQL() override { return ExecSQL_; }
    QCheckBox* ExibirPropriedades() override { return ExibirPropriedades_; }
    void LigaArraste(QWidget* entrada, QWidget* rotulo) override;
    void LigaEntrada(QWidget* entrada) override;
    bool AbrirTabela() override;
    void Mostra() override;
    void Montada(int grupo) override;

    // The attendance the sheets belong to: the main window's current one.
    std::function<int()> AtendimentoAtual;

    // State.
    QString NomeTabela;   // the suffix of the group's answer table
    int Grupo = 0;        // the group the sheet was built for
    QString componente;   // the control whose properties are shown
    bool FDragging = false;
    QPoint FDown;

    // Steps of the buttons and the designer.
    void IncluirClick();
    void AlterarClick();
    void ExcluirClick();
    void ConfirmarClick();
    void NaoConfirmarClick();
    void PrimeiroClick();
    void AnteriorClick();
    void ProximoClick();
    void UltimoClick();
    void CopiarClick();
    void ImprimirClick();
    void ColapsarGruposClick();
    void PageControl1Change();
    void DBGrid1DblClick();
    void ControlMouseDown(QWidget* controle, const QPoint& posicao);
    void ControlMouseMove(QWidget* controle, const QPoint& posicao);
    void ControlMouseUp(QWidget* controle);
    void DBEdit1Enter(QWidget* controle);
    void EsquerdaExit();
    void TopoExit();
    void LarguraExit();

    // Components.
    QTabWidget* PageControl1_;
    QWidget* TabDados;
    QWidget* TabListagem;
    QScrollArea* ScrollDados_;
    QFrame* PanelPropriedades;
    QLineEdit* Esquerda;
    QLineEdit* Topo;
    QLineEdit* Largura;
    QLineEdit* Texto;
    QCheckBox* ExibirPropriedades_;
    ui::DBGrid* DBGrid1;
    QToolButton *Primeiro, *Anterior, *Proximo, *Ultimo;
    QPushButton *Incluir, *Alterar, *Excluir, *Confirmar, *NaoConfirmar, *Copiar, *Imprimir, *ColapsarGrupos;
    QCheckBox* DiretoImpressora;   // the small box beside Imprimir: print at once
    QLabel* Estado;

    db::DataSet* TabelaBanco_;
    db::DataSource* DataSource_;
    db::DataSet* Respostas_;
    db::SqlText ExecSQL_;

private:
    void criaTela();
    void criaDados();
    void atualizaBotoes();
    void aposGravar(db::DataSet& ds);
    QWidget* controleAtual() const;
    QWidget* rotuloDe(QWidget* controle) const;
    int perguntaDe(QWidget* controle) const;
    bool numeroDe(QLineEdit* caixa, int& valor) const;
    void gravaPosicao(int pergunta, const char* coluna, int valor);

    bool mostrado_ = false;
};
