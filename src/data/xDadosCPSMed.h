// The consultation desk's small data module: the obstetric assessments of an attendance.
#pragma once

#include <QObject>

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

class TDados;

class TDadosCPSMED : public QObject {
    Q_OBJECT
public:
    // The rows follow nothing: the desk sets the parameter CODIGOCPS and opens it; a new
    // row takes the attendance on which the main data module stands.
    explicit TDadosCPSMED(TDados& dados, QObject* parent = nullptr);
    ~TDadosCPSMED() override;

    db::DataSet* CPSParto = nullptr;
    db::DataSource* xCPSParto = nullptr;

    void CPSPartoAfterInsert(db::DataSet& dataSet);
    void CPSPartoAfterPost(db::DataSet& dataSet);   // also after delete
    void CPSPartoAfterOpen(db::DataSet&) {}

private:
    TDados& dados_;
};

extern TDadosCPSMED* DadosCPSMED;
// Created at start-up right after the main data module.
void CriaDadosCPSMED(TDados& dados);
void DestroiDadosCPSMED();
