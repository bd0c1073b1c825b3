#pragma once

namespace selvik::devserver {

class Service;

/// Creates the tables, fills a fresh database, and times the sample events from now.
void Seed(Service& service);

// Each group adds its routes with their control calls, knobs and client settings. server.cpp lists them.
void AddAccounts(Service& service);
void AddMailFlows(Service& service);
void AddInformation(Service& service);
void AddEvents(Service& service);
void AddVenue(Service& service);
void AddCommerce(Service& service);
void AddContent(Service& service);
void AddCloudStore(Service& service);
void AddPages(Service& service);
void AddSocial(Service& service);

}  // namespace selvik::devserver
