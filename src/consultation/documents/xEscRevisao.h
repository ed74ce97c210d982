// "Atendimentos em Periodos de Revisão": the patient's earlier attendances inside the
// plan's revisit period, shown while an attendance or appointment is entered, and the
// revisit sheet of the chosen one.
#pragma once

#include <QDate>
#include <QDialog>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class TDados;
class TFicha_Revisao;

namespace db {
class DataSet;
class DataSource;
}  // namespace db
namespace ui {
class DBGrid;
}

class TEscRevisao : public QDialog {
public:
    explicit TEscRevisao(TDados& dados, QWidget* parent = nullptr);
    ~TEscRevisao() override;

    QString vemdaonde;   // "CPS" from an attendance, "Marcacao" from an appointment

    // The rows' condition: by default up to the date and not today; the attendance record
    // takes the attendances before the date.
    enum class Condicao { Padrao, AntesDaData };
    void DefineCondicao(Condicao c);
    // Opens the list for the patient, plan, date and professional (0: any); how many rows.
    int Abre(int codigopac, int convenio, const QDate& data, int medresp = 0);

    std::unique_ptr<db::DataSet> ArqRevisao;
    std::unique_ptr<db::DataSource> xArqRevisao;
    ui::DBGrid* DBGrid1;
    QPushButton *BitBtn1, *BitBtn2;   // "Ficha de Revisão", "Fechar + ALT+F4"
    QCheckBox* CheckBox1;             // "Direto p/ Impressora"

    // "Ficha de Revisão": the sheet of the selected attendance, or the warning about the
    // patient's missing data (and the dialog closes).
    void BitBtn1Click();
    std::unique_ptr<TFicha_Revisao> Ficha;   // made at the first print, kept

private:
    TDados& dados_;
};

// The condition lines the list accepts.
QString CondicaoRevisao(TEscRevisao::Condicao c);
