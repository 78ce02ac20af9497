#include "posdb/fill_driver.h"

#include <array>

#include "posdb/customer_copies.h"
#include "posdb/customer_steps.h"
#include "posdb/reference_steps.h"
#include "posdb/unit_of_work.h"

namespace tillsetup {

namespace {

struct FillStep {
    const char* label;
    bool (FillDriver::*copy)();
};

// The copy steps in the order they run; the counters are read after the first eleven.
constexpr std::array<FillStep, 14> kFillSteps{{
    {"devises", &FillDriver::CopyDevises},
    {"caissieres", &FillDriver::CopyCaissieres},
    {"confcaisse", &FillDriver::CopyConfCaisse},
    {"tva", &FillDriver::CopyTva},
    {"rayon", &FillDriver::CopyRayon},
    {"conditions", &FillDriver::CopyConditions},
    {"remise", &FillDriver::CopyRemise},
    {"client", &FillDriver::CopyClient},
    {"clientcard", &FillDriver::CopyClientCard},
    {"civilite", &FillDriver::CopyCivilite},
    {"cvtype", &FillDriver::CopyCvType},
    {"gestion", &FillDriver::CopyAppelPrix},
    {"produitlies", &FillDriver::CopyProduitsLies},
    {"appromo", &FillDriver::CopyAppromo},
}};
constexpr std::size_t kStepsBeforeCounters = 11;

// The local tables in the order they are emptied.
constexpr std::array<const char*, 14> kLocalTables{
    "APPROMO",    "PRODUITSLIES", "AppelPrix", "CVTYPE", "client_card", "Client",     "CIVILITE",
    "Conditions", "REMISE",       "RAYON",     "TVA",    "CONFCAISSE",  "CAISSIERES", "DEVISES"};

}  // namespace

FillDriver::FillDriver(PosDatabases& databases, InsertMode mode, TableCopier::Log log)
    : databases_(databases),
      connections_(databases.connections()),
      view_(databases.view()),
      copier_(connections_, view_, mode, std::move(log)),
      customers_(copier_) {}

bool FillDriver::VideTable(const std::string& TableName) {
    try {
        executeInUnitOfWork(connections_.TR_CAISSE, connections_.QR_CAISSE,
                            {"Delete from " + TableName});
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void FillDriver::VideDB() {
    for (const char* table : kLocalTables) {
        VideTable(table);
    }
}

bool FillDriver::CopyDevises() {
    return copier_.run(DevisesStep());
}
bool FillDriver::CopyCaissieres() {
    return copier_.run(CaissieresStep());
}
bool FillDriver::CopyConfCaisse() {
    return copier_.run(ConfCaisseStep());
}
bool FillDriver::CopyTva() {
    return copier_.run(TvaStep());
}
bool FillDriver::CopyRayon() {
    return copier_.run(RayonStep());
}
bool FillDriver::CopyConditions() {
    return copier_.run(ConditionsStep());
}
bool FillDriver::CopyRemise() {
    return copier_.run(RemiseStep());
}
bool FillDriver::CopyClient() {
    return customers_.CopyClient();
}
bool FillDriver::CopyClientCard() {
    return customers_.CopyClientCard();
}
bool FillDriver::CopyCivilite() {
    return copier_.run(CivilitesStep());
}
bool FillDriver::CopyCvType() {
    return copier_.run(CvTypeStep());
}
bool FillDriver::CopyAppelPrix() {
    return copier_.run(AppelPrixStep(hasPublicationDate(databases_.station().cp_pv_code)));
}
bool FillDriver::CopyProduitsLies() {
    return copier_.run(ProduitsLiesStep());
}
bool FillDriver::CopyAppromo() {
    return copier_.run(AppromoStep());
}

void FillDriver::runSteps(std::size_t first, std::size_t last, int& errors) {
    for (std::size_t i = first; i < last; ++i) {
        const auto& step = kFillSteps[i];
        if (i == 0) {
            // The first label replaces whatever the memo held.
            view_.showInstallInformation({step.label});
        } else {
            view_.addInstallInformation(step.label);
        }
        if (!(this->*step.copy)()) {
            ++errors;
        }
        view_.showProgress(Progress::FillSteps, static_cast<long long>(i + 1));
    }
}

long long FillDriver::readCounter(const SqlLines& statement, int& errors,
                                  const std::vector<std::pair<std::string, db::Value>>& params) {
    try {
        return unitOfWork(connections_.TR_Server, [&] {
            auto& read = setSql(connections_.QR_Server, connections_.TR_Server, statement);
            for (const auto& [name, value] : params) {
                read.set(name, value);
            }
            return firstInteger(read);
        });
    } catch (const std::exception& error) {
        view_.showMessage(error.what());
        ++errors;
        return 0;
    }
}

void FillDriver::updatePostes(int postnr, const db::DateTime& serverDate, const Counters& counters,
                              int& errors) {
    try {
        unitOfWork(connections_.TR_Server, [&] {
            auto& update =
                setSql(connections_.QR_Server, connections_.TR_Server,
                       {"UPDATE postes", "SET num_modification=:NumModif",
                        ",DATE_MODIF_PRIS = :ServerDate", ",NUM_MODIF_CLIENT =:ModifClient",
                        ",NUM_MODIF_APPROMO =:NUMMODIFAPPROMO", ",NUM_MODIF_PRODL =:NUMMODIFPRODL",
                        ",VERSI = :VERSION", "WHERE num_poste=:NumPoste"});
            update.set("NumModif", counters.modification);
            update.set("ServerDate", serverDate);
            update.set("ModifClient", counters.client);
            update.set("NUMMODIFAPPROMO", counters.promotions);
            update.set("NUMMODIFPRODL", counters.linkedProducts);
            update.set("VERSION", databases_.station().cp_pv_code);
            update.set("NumPoste", std::int64_t{postnr});
            update.execute();
        });
    } catch (const std::exception& error) {
        view_.showMessage(error.what());
        ++errors;
    }
    try {
        unitOfWork(connections_.TR_Server, [&] {
            auto& update = setSql(connections_.QR_Server, connections_.TR_Server,
                                  {"UPDATE postes", "SET NUM_MODIF_MOD=gen_id(gen_num_modif,0)",
                                   "WHERE num_poste=:NumPoste"});
            update.set("NumPoste", std::int64_t{postnr});
            update.execute();
        });
    } catch (const std::exception&) {
        // Not counted: the POS program works without it.
    }
}

bool FillDriver::filldatabase(int postnr) {
    view_.setProgressShown(Progress::FillSteps, true);
    view_.setProgressMaximum(Progress::FillSteps, static_cast<long long>(kFillSteps.size()));
    view_.showProgress(Progress::FillSteps, 0);
    int errors = 0;
    const db::DateTime serverDate = databases_.Getsrvdate();

    runSteps(0, kStepsBeforeCounters, errors);

    Counters counters;
    counters.client = readCounter(
        {"SELECT min (num_modif_client ) from client c where c.date_dermouvement >=:datemouvc"},
        errors, {{"datemouvc", recentlyMovedSince()}});
    counters.modification =
        readCounter({"select gen_id(gen_modification,0) from CONFIGURATION"}, errors);
    counters.linkedProducts =
        readCounter({"select gen_id(GEN_PRODL_MODIF,0) from CONFIGURATION"}, errors);
    counters.promotions =
        readCounter({"select gen_id(gen_modif_appromo,0) from CONFIGURATION"}, errors);

    runSteps(kStepsBeforeCounters, kFillSteps.size(), errors);

    updatePostes(postnr, serverDate, counters, errors);
    return errors == 0;
}

}  // namespace tillsetup
