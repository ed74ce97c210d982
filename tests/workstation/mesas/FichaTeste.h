// A sheet form of the tests' own behind the questionnaire builder's interface, as the
// sheet form of a record group provides it: pages, the scroll area, the answer table
// with its data source, the option query, the copy statement and the layout editor.
#pragma once

#include <QCheckBox>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

#include "core/xSGBD.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/SqlText.h"
#include "data/xFichaQuestionario.h"
#include "workstation/xPrincipal.h"

namespace mesastest {

// Creates the widgets and data sets but leaves TabelaBanco and ExecSQL without SQL: filling them
// is the builder's work and what the tests examine. Calls that would wire up or show the form are
// only recorded in the public lists and counters. SGBD must exist before an instance is made,
// because the constructor takes its database and transaction.
class FichaTeste : public QWidget, public FichaQuestionario {
public:
    FichaTeste()
    {
        auto* layout = new QVBoxLayout(this);
        paginas_ = new QTabWidget(this);
        paginas_->setObjectName("PageControl1");
        paginas_->addTab(new QWidget, "Ficha");
        paginas_->addTab(new QWidget, "Lista");
        // Starts on the second page, so a test that finds index 0 after a build knows that the
        // builder switched back to the sheet.
        paginas_->setCurrentIndex(1);
        area_ = new QScrollArea(this);
        area_->setObjectName("ScrollDados");
        exibir_ = new QCheckBox("Exibir Editor de Propriedades", this);
        exibir_->setObjectName("ExibirPropriedades");
        layout->addWidget(paginas_);
        layout->addWidget(area_, 1);
        layout->addWidget(exibir_);
        tabela_ = new db::DataSet(SGBD->Fatura, SGBD->TransFatura, this);
        tabela_->setObjectName("TabelaBanco");
        fonte_ = new db::DataSource(tabela_, this);
        respostas_ = new db::DataSet(SGBD->Fatura, SGBD->TransFatura, this);
        respostas_->setObjectName("Respostas");
        // Options come back in key order for one question at a time; the parameter has to be set
        // before each opening.
        respostas_->sql().setLines({"SELECT DISTINCT ID_PRONT_RESP, ID_PRONT_PERG, TRIM(PRONT_RESPOSTA) AS PRONT_RESPOSTA",
                                    "FROM PRONTUARIO_RESPOSTA WHERE ID_PRONT_PERG = :ID_PRONT_PERG",
                                    "ORDER BY ID_PRONT_RESP"});
        // Tag 1 marks the objects that belong to the form itself, apart from the ones the builder
        // adds. The rebuild test expects such components to be still there after a second build.
        for (QObject* o : QList<QObject*>{paginas_, area_, exibir_, tabela_, fonte_, respostas_})
            o->setProperty("Tag", 1);
        resize(1200, 800);
    }

    QWidget* Formulario() override { return this; }
    QTabWidget* PageControl1() override { return paginas_; }
    QScrollArea* ScrollDados() override { return area_; }
    db::DataSet& TabelaBanco() override { return *tabela_; }
    db::DataSource& DataSource() override { return *fonte_; }
    db::DataSet& Respostas() override { return *respostas_; }
    // Just a holder for text: the copy statement can be read by a test, but this class never runs
    // it.
    db::SqlText& ExecSQL() override { return copia_; }
    QCheckBox* ExibirPropriedades() override { return exibir_; }
    // Notes the object name instead of attaching a drag handler; the second widget is ignored.
    void LigaArraste(QWidget* entrada, QWidget*) override { arrastaveis << entrada->objectName(); }
    void LigaEntrada(QWidget* entrada) override { comEntrada << entrada->objectName(); }
    // The table is closed first so that reopening runs the query with the new attendance. The
    // builder must have set a query with :CODIGOCPS beforehand. The counter rises after open(), so
    // an opening that throws is not counted.
    bool AbrirTabela() override
    {
        tabela_->close();
        tabela_->param("CODIGOCPS").setValue(Principal->pacienteatual);
        tabela_->open();
        ++aberturas;
        return true;
    }
    void Mostra() override { ++mostras; }

    QStringList arrastaveis, comEntrada;
    int aberturas = 0;
    int mostras = 0;

private:
    // The pointers are children of the form and die with it through Qt's parent ownership; copia_
    // is a plain member.
    QTabWidget* paginas_;
    QScrollArea* area_;
    QCheckBox* exibir_;
    db::DataSet* tabela_;
    db::DataSource* fonte_;
    db::DataSet* respostas_;
    db::SqlText copia_;
};

}  // namespace mesastest
