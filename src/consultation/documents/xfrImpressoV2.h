// "Receitas": the attendance's prescription items (CPS7) taken from the medication
// models of the therapeutic-item lookup, edited in a grid with the posology as formatted
// text below, and printed grouped by route.
#pragma once

#include <QWidget>
#include <memory>

class QPushButton;
class TDados;
class TImpressoReceita;

namespace db {
class DataSet;
class DataSource;
}
namespace ui {
class DBGrid;
class DBRichEdit;
}

class TfrImpressoV2 : public QWidget {
public:
    explicit TfrImpressoV2(TDados& dados, QWidget* parent = nullptr);
    ~TfrImpressoV2() override;

    int Cps = 0;   // the attendance given to Load
    std::unique_ptr<db::DataSet> Itens;
    std::unique_ptr<db::DataSource> xItens;
    QPushButton *BitBtn3, *BitBtn4, *BitBtn12;
    ui::DBGrid* DBGrid4;
    ui::DBRichEdit* DBRichEdit1;
    std::unique_ptr<TImpressoReceita> ImpressoReceita;   // made at first use, kept

    void Load(int cps);
    void FrameEnter();
    void BitBtn3Click();    // "Incluir Medicação"
    void BitBtn4Click();    // "Excluir Medicação"
    void BitBtn12Click();   // "Receita Médica"

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    TDados& dados_;
};
