#pragma once

// Partners: the partner controllers, the partner pages and their routes.
void registerPartnersFeature();
// The sidebar's gate of every partner page: master admins and admins.
bool partnersAllowed();
