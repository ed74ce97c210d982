// Rules of the shared surgery-booking dataset (MarcaCir): a reduced form of the
// appointment rules, with the patient, plan, procedure, specialty and arrival checks.
#pragma once

#include <QObject>

#include "platform/db/DataSet.h"

class TDados;

class TRegrasMarcaCir : public QObject {
    Q_OBJECT
public:
    explicit TRegrasMarcaCir(TDados& dados);
    void Liga();

    void MarcaCirAfterInsert(db::DataSet& ds);
    void MarcaCirBeforeEdit(db::DataSet& ds);
    void MarcaCirBeforePost(db::DataSet& ds);
    void MarcaCirAfterPost(db::DataSet& ds);
    void MarcaCirBeforeDelete(db::DataSet& ds);
    void MarcaCirCalcFields(db::DataSet& ds);
    void MarcaCirCODIGOPACValidate(db::Field& campo);
    void MarcaCirCONVENIOValidate(db::Field& campo);
    void MarcaCirCODIGOAMBValidate(db::Field& campo);
    void MarcaCirESPECIALIDADEValidate(db::Field& campo);

private:
    TDados& d;
};
