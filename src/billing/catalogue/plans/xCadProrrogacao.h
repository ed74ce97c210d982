// "Prorrogação": requests to a health plan for more inpatient days (or for an admission),
// one record per request, shown one at a time and navigated by its number; printed as the
// plan's authorization guide with the requesting professional's initials.
#pragma once

#include <QWidget>
#include <functional>

#include "billing/catalogue/xBotoesRegistro.h"
#include "data/xAcessos.h"

class BancoImagensQuadro;
class QCheckBox;
class QLabel;
class QMdiArea;
class QPushButton;
class QTabWidget;
class QUrl;

namespace db {
class DataSet;
class DataSource;
}  // namespace db
namespace ui {
class DBCheckBox;
class DBRadioGroup;
class DBEdit;
class DBMemo;
class DBRichEdit;
}  // namespace ui

class TCad_Prorrogacao : public QWidget, public BotoesRegistro {
    Q_OBJECT
public:
    explicit TCad_Prorrogacao(QWidget* parent = nullptr);
    ~TCad_Prorrogacao() override;

    // The window of the run: created once, afterwards maximised.
    static TCad_Prorrogacao& Abre(QMdiArea& area);
    static QString Programa() { return QStringLiteral("Solicitação de Internamento/Prorrogação"); }
    // The help page of this window on the configured help site.
    static QString PaginaAjuda() { return QStringLiteral("/manual/relatorio.asp?INDICE=232"); }

    db::DataSet* Prorrogacao = nullptr;
    db::DataSource* xProrrogacao = nullptr;

    QTabWidget* PageControl1 = nullptr;
    QWidget *TabPrincipal = nullptr, *TabComplemento = nullptr, *TabImagens = nullptr;
    ui::DBEdit *w_Numero = nullptr, *w_Data = nullptr, *w_Atendimento = nullptr, *w_Medico = nullptr,
               *w_Diarias = nullptr, *w_Procedimento = nullptr;
    QLabel* w_NomePaciente = nullptr;
    ui::DBEdit* w_NomeMedico = nullptr;
    ui::DBCheckBox* w_Tipo = nullptr;          // "Prorrogação"
    ui::DBRadioGroup* w_TipoInt = nullptr;       // "Tipo de Internação"
    ui::DBRichEdit* w_Historico = nullptr;
    ui::DBMemo *w_Resultados = nullptr, *w_Diagnostico = nullptr;
    BancoImagensQuadro* BancoImagens = nullptr;
    QPushButton* Imprimir = nullptr;
    QPushButton *BotaoCodigo = nullptr, *BuscaProntuario = nullptr, *BuscaProfissional = nullptr,
                *ImportarEvolucao = nullptr, *BotaoAjuda = nullptr;
    QCheckBox* DiretoImpressora = nullptr;     // "Direto p/ Impressora"

    void FormActivate();
    // 1 first, 2 previous, 3 next, 4 last.
    void Navega(int direcao);
    void BotaoCodigoClick();
    void IncluirClick();
    void AlterarClick();
    void ConfirmarClick();
    void NaoConfirmarClick();
    void ExcluirClick();
    void BuscaProntuarioClick();
    void BuscaProfissionalClick();
    void ImportarEvolucaoClick();
    void ImprimirClick();
    void BotaoAjudaClick();
    void PageControl1Change();
    void DataSourceStateChange();
    // The record shown, by its number (none: empty).
    int NumeroAtual() const;
    // Shows record `numero`; false (and nothing shown) when it does not exist.
    bool Mostra(int numero);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void criaDados();
    void criaTela();
    void mostraUltimo();
    void atualizaPaciente();
    int ultimoNumero();
    DireitosPrograma direitos_;
};

extern TCad_Prorrogacao* Cad_Prorrogacao;
