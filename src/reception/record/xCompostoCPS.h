// A composite report of the attendance record: one print job of several report forms
// (front and back of a duplex sheet), its page list rebuilt by its handler each time it
// prepares. Owned by the record's window; the forms it lists belong to their keepers, or
// to the composite itself when its handler made them for that listing (Guarda).
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

#include "platform/report/CompositeReport.h"
#include "platform/report/Report.h"

class CompostoCPS : public QObject {
public:
    CompostoCPS(QObject* dono, const char* nome, const QString& titulo,
                std::function<void(CompostoCPS& composto)> adicionaPaginas)
        : QObject(dono)
    {
        setObjectName(QString::fromLatin1(nome));
        composto.title = titulo;
        composto.duplex = true;
        composto.onAddReports = [this, adiciona = std::move(adicionaPaginas)](report::CompositeReport&) {
            guardadas_.clear();
            if (adiciona)
                adiciona(*this);
        };
    }

    // A page made for this listing, added and kept until the next listing starts.
    void Guarda(std::unique_ptr<report::Report> pagina)
    {
        if (!pagina)
            return;
        composto.add(*pagina);
        guardadas_.push_back(std::move(pagina));
    }

    report::CompositeReport composto;

private:
    std::vector<std::unique_ptr<report::Report>> guardadas_;
};
