// "Comparativo de Tabelas": up to five plans and a code range for the comparison of their
// fee tables.
#pragma once

#include <QDialog>
#include <array>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class TListaTABAMBCompara;

class TFiltroComparaTab : public QDialog {
    Q_OBJECT
public:
    explicit TFiltroComparaTab(QWidget* parent = nullptr);
    ~TFiltroComparaTab() override;

    // Fills the pickers with every plan by code, each on the first plan.
    void FormActivate();
    TListaTABAMBCompara* Prepara();
    void BitBtn1Click(bool impressora);

    std::array<QComboBox*, 5> v_Convenio{};
    QLineEdit *w_Inicial = nullptr, *w_Final = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::unique_ptr<TListaTABAMBCompara> lista_;
};
