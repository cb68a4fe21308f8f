#pragma once

// Makes the home controller, the notification service, the "/web-view"
// page and the lead form's sources part of the application: HomeController
// for the "/home" binding, the push and local-notification start-up steps,
// the background contact sync's way to HomeController, the reloads of the
// contact call options after a customization, and the page of "/web-view".
void registerHomeControllerFeature();
