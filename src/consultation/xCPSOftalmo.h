// The ophthalmology examination of an attendance (table CPSOFTALMO), as the consultation
// desk keeps it: a new row belongs to the current attendance and starts with the two
// eyes' headings; every save is committed and the rows read again.
#pragma once

#include <QObject>

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

class TDados;

class TCPSOftalmo : public QObject {
    Q_OBJECT
public:
    // The rows follow the main data module's current attendance.
    explicit TCPSOftalmo(TDados& dados, QObject* parent = nullptr);
    ~TCPSOftalmo() override;

    db::DataSet* CPSOFTALMO = nullptr;
    db::DataSource* xCPSOFTALMO = nullptr;

    void CPSOFTALMOAfterInsert(db::DataSet& ds);
    void CPSOFTALMOAfterPost(db::DataSet& ds);

    // While the desk is open the attendance rules write the first ophthalmology record
    // of a new attendance through this dataset.
    void OfereceAsRegrasDoAtendimento();

private:
    TDados& dados_;
    bool oferecido_ = false;
};
