// The exam-report frame: the finished reports of one patient, the exam items of the
// selected report, their texts, and the two buttons that start the outside DICOM viewers
// on the report's study. Hosts embed it through LaudosQuadro::Cria and call LoadLaudo
// whenever its tab shows or the patient changes. It only reads.
#pragma once

#include <QStringList>
#include <optional>

#include "data/xLaudosQuadro.h"

class QLabel;
class QPushButton;

namespace db {
class DataSet;
class DataSource;
class Database;
class Transaction;
}  // namespace db

namespace ui {
class DBGrid;
class DBRichEdit;
}  // namespace ui

class Tframe1 : public LaudosQuadro {
    Q_OBJECT
public:
    // The main database and its transaction: those of the data module unless given.
    explicit Tframe1(QWidget* parent = nullptr, db::Database* banco = nullptr, db::Transaction* transacao = nullptr);
    ~Tframe1() override;

    db::DataSet* LCPS1;          // the report headers, with the study code DICOM
    db::DataSet* LCPS2;          // the items of the current header that have a report text
    db::DataSource* DataSource1;
    db::DataSource* DataSource2;
    ui::DBGrid* DBGrid1;         // headers
    ui::DBGrid* DBGrid2;         // items
    QLabel* Panel1;              // "Laudo"
    ui::DBRichEdit* DBRichEdit1; // the item's report (or the header's, see laudoporexame)
    ui::DBRichEdit* DBRichEdit2; // the header's report
    QPushButton* sbSlide;        // "Imagens DICOM"
    QPushButton* sbSlide2007;    // "Imagens DICOM 2007"

    void LoadLaudo(const QString& paciente) override;
    void sbSlideClick() override;
    void sbSlide2007Click();

    // The program and arguments that show a study: the configured viewer with the code,
    // "1" and the location for the current viewer, the code alone for the 2007 one.
    struct Visualizador {
        QString programa;
        QStringList argumentos;
    };
    static Visualizador VisualizadorEstudo(bool versao2007, const QString& codigo, const QString& servidor,
                                           const QString& caminho);

private:
    void MontaTela();
    void ConfiguraDados();
    void CabecalhoMudou();
    void MostraEstudo(bool versao2007);
    // SERVIDOR and CAMINHO of the study of the current header, when it has a located one.
    std::optional<std::pair<QString, QString>> LocalEstudo();

    db::Database* banco_ = nullptr;
    db::Transaction* transacao_ = nullptr;
};
