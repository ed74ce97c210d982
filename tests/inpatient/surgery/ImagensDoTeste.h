// An images database of the test's own, made from the images schema; while it stands in
// for the installation's, the connection (SGBD) points at it, and what pointed there
// before comes back with `restaura`.
#pragma once

#include <QString>
#include <memory>

#include "core/xSGBD.h"
#include "fixtures/TemplateDatabase.h"
#include "platform/db/Database.h"

namespace cirurgiatest {

class ImagensDoTeste {
public:
    // The database in the file `caminho`, made on the first call.
    db::Database& banco(const QString& caminho, const QString& nome = QStringLiteral("IMAGENS"))
    {
        if (!banco_) {
            support::copyTemplate(support::schemaFolder(QStringLiteral("images")), caminho);
            banco_ = std::make_unique<db::Database>(nome);
            banco_->setDatabaseName(caminho);
        }
        return *banco_;
    }
    // The same, standing for the installation's from now on.
    db::Database& instala(const QString& caminho, const QString& nome = QStringLiteral("IMAGENS"))
    {
        if (!banco_) {
            banco(caminho, nome);
            antes_ = SGBD->Imagens;
            transAntes_ = SGBD->TransImagens;
            SGBD->Imagens = banco_.get();
            SGBD->TransImagens = &banco_->defaultTransaction();
        }
        return *banco_;
    }
    void restaura()
    {
        if (SGBD) {
            SGBD->Imagens = antes_;
            SGBD->TransImagens = transAntes_;
        }
    }
    // The database made earlier.
    db::Database& operator*() { return *banco_; }

private:
    std::unique_ptr<db::Database> banco_;
    db::Database* antes_ = nullptr;
    db::Transaction* transAntes_ = nullptr;
};

}  // namespace cirurgiatest
