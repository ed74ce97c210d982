// The selection of the surgery map: a range of professionals, a period with a daily time
// window and a surgery state; prints or previews "Mapa do Centro Cirurgico" on it.
#pragma once

#include <QDate>
#include <QDialog>
#include <QTime>
#include <memory>

#include "inpatient/surgery/xImpressoMarcacao.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QButtonGroup;
class TRelMarcacaoCir;

namespace db {
class DataSet;
}

class TFiltroMarcacaoCir : public QDialog {
    Q_OBJECT
public:
    explicit TFiltroMarcacaoCir(QWidget* parent = nullptr);
    ~TFiltroMarcacaoCir() override;

    QDateEdit *w_Data1 = nullptr, *w_Data2 = nullptr;
    QLineEdit *w_Hora1 = nullptr, *w_Hora2 = nullptr;
    QComboBox* w_Intervalo = nullptr;
    QLineEdit *edMedico1 = nullptr, *edMedico2 = nullptr;
    QComboBox *w_Medico1 = nullptr, *w_Medico2 = nullptr;
    QButtonGroup* w_Status = nullptr;
    QPushButton *BotaoTela = nullptr, *BotaoImpressora = nullptr, *BotaoFechar = nullptr;
    std::unique_ptr<db::DataSet> Medico1, Medico2;
    std::unique_ptr<TRelMarcacaoCir> RelMarcacaoCir;
    bool somentePreparar = false;   // tests: the print is laid out, neither shown nor printed

    void w_IntervaloChange();
    void edMedicoExit(QLineEdit* edit, QComboBox* lista);
    void edMedicoKeyF1(QLineEdit* edit, QComboBox* lista);
    void Imprime(bool impressora);
    int StatusEscolhido() const;

    // The selection as a condition with its values.
    static CondicaoMarcacao Condicao(int medico1, int medico2, const QDate& data1, const QTime& hora1,
                                     const QDate& data2, const QTime& hora2, int status);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void preencheLista(db::DataSet& ds, QComboBox* lista);
};
