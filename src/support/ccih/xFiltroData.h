// "Filtro de Data": the period and choices of the antimicrobial-use reports, previewed
// ("&Tela") or printed directly ("&Impressora"): the control list, or the grouped list
// when parameter CCIH2 is "S". One window for the run; "&Fechar" hides it.
#pragma once

#include <QVariantMap>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDados;
class TPeriodoCCIH;
class TRel_CCIH;
class TRel_CCIH2;
struct FiltroCCIH;

class TFiltroData : public QWidget {
    Q_OBJECT
public:
    explicit TFiltroData(TDados& dados, QWidget* parent = nullptr);
    ~TFiltroData() override;

    static TFiltroData& Mostra(QWidget* dono);
    static TFiltroData* Instancia();

    // Reads the lists again and sets the period to today .. today + 30.
    void Ativa();
    // "&Tela" (false) and "&Impressora" (true).
    void Imprime(bool diretoImpressora);
    // The choices as the reports take them; nothing when a code is not a number.
    bool Filtro(FiltroCCIH& filtro);

    QCheckBox *TodosProfissionais, *TodosMatMed, *TodosConvenios;
    QComboBox *Profissional, *MatMed, *ConvenioDe, *ConvenioAte;
    QLineEdit *CodigoProfissional, *CodigoMatMed, *CodigoDe, *CodigoAte;
    QRadioButton *AgrupaData, *AgrupaMedicos, *AgrupaAntibioticos;
    TPeriodoCCIH* Periodo;
    QPushButton *Fechar, *Impressora, *Tela;
    TRel_CCIH* Rel_CCIH = nullptr;     // made on first use, kept
    TRel_CCIH2* Rel_CCIH2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The list's rows (key, name) of a statement on the main database.
    void CarregaLista(QComboBox* lista, const QString& sql, const QVariantMap& valores = {});
    void ResetaConvenios();
    void BuscaF1(QLineEdit* codigo);
    TDados& dados_;
};
