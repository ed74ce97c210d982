// The protocol editor of the registry's "Criar Protocolos" page: the header (number,
// title, text) over its drugs. The headers stand newest first, so "Primeiro" goes to the
// oldest protocol and "Último" to the newest.
#pragma once

#include "platform/ui/EntryForm.h"

class TEditorProtocolo : public ui::EntryForm {
    Q_OBJECT
public:
    explicit TEditorProtocolo(QWidget* parent = nullptr);

    // The rights of the program (the master user holds them all).
    void Direitos();
    // One protocol alone (0: every protocol).
    void AbreProtocolo(int indice);

    void first() override { dataSet()->last(); }
    void prior() override { dataSet()->next(); }
    void next() override { dataSet()->prior(); }
    void last() override { dataSet()->first(); }

    db::DataSet* Protocolo = nullptr;   // CIDPROT1
    db::DataSet* Drogas = nullptr;      // CIDPROT2 of the current protocol
    db::DataSource *XProtocolo = nullptr, *XDrogas = nullptr;
};
