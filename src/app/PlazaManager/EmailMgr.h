#pragma once

#include "app/GameManager/IScript.h"
#include "app/PlazaManager/EmailModel.h"
#include "app/PlazaManager/EmailProxy.h"
#include "app/PlazaManager/PlazaServices.h"

#include <memory>

// The mail unit: registers the mail screen, then makes the model and its proxy.
class EmailMgr : public IScript {
    KIND_CLASS(EmailMgr)
public:
    explicit EmailMgr(const PlazaServices& services);

    EmailModel* getModel() { return _model.get(); }
    EmailProxy* getProxy() { return _proxy.get(); }

private:
    std::unique_ptr<EmailModel> _model;
    std::unique_ptr<EmailProxy> _proxy;
};
